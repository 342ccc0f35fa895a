#pragma once
#include "engine/core/GameObject.hpp"
#include "engine/core/World.hpp"

namespace rf {

class Mainmenu;

// The menu scene's pages, each built under the menu canvas and filling the
// Mainmenu fields it owns. Every page but the main one is built hidden.
struct LaterPageObjects {
  GameObject* dailyReward = nullptr;
  GameObject* crossPromo = nullptr;
};
void buildMainPage(World& w, GameObject& canvas, Mainmenu& mm, const LaterPageObjects& later);
void buildQuitPage(World& w, GameObject& canvas, Mainmenu& mm);
void buildGaragePage(World& w, GameObject& canvas, Mainmenu& mm);
void buildModePage(World& w, GameObject& canvas, Mainmenu& mm);
void buildEnvironmentPage(World& w, GameObject& canvas, Mainmenu& mm);
void buildLevelGrids(World& w, GameObject& canvas, Mainmenu& mm);
void buildMenuCovers(World& w, GameObject& canvas, Mainmenu& mm);

// The 3D showroom behind the pages: floor, turntable, the six cars with their
// effects, and the camera orbiting the car on show.
void buildShowroom(World& w, Mainmenu& mm);

}  // namespace rf
