#pragma once
#include "engine/core/World.hpp"
#include "engine/scene/RenderModel.hpp"

namespace rf::test {

// A small stand-in for a race: a lit road with lane markings, scenery,
// a few cars, snow, a decal and a HUD with a panel, texts and buttons.
struct DemoScene {
  GameObject* camera = nullptr;
  GameObject* hud = nullptr;
  GameObject* label = nullptr;  // a known text on a known background
};

DemoScene buildDemoScene(World& world, RenderSettings& settings, int cars = 6, bool snow = true);
// Only a panel with one text: for counting text pixels.
GameObject& buildTextCard(World& world, const char* text);

}  // namespace rf::test
