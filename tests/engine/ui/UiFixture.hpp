#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/UiSystem.hpp"

namespace rf::test {

// A world with a UI system and a 1280x720 canvas at the reference resolution,
// so reference units are pixels. Rects are given as pixels, y down.
class UiFixture : public ::testing::Test {
 protected:
  UiFixture() { canvas = &makeCanvas("Canvas", 0); }

  GameObject& makeCanvas(const std::string& name, int sortOrder) {
    GameObject& o = world.create(name);
    o.add<Canvas>().sortOrder = sortOrder;
    o.add<RectTransform>();
    return o;
  }

  // A child laid out by its top-left corner in pixels.
  GameObject& makeRect(GameObject& parent, const std::string& name, ScreenRect r) {
    GameObject& o = world.create(name, &parent);
    auto& rt = o.add<RectTransform>();
    rt.anchorMin = rt.anchorMax = {0.0f, 1.0f};
    rt.pivot = {0.0f, 1.0f};
    rt.anchoredPosition = {r.x, -r.y};
    rt.sizeDelta = {r.w, r.h};
    return o;
  }

  // A button with an image, recording what happens to it.
  Button& makeButton(GameObject& parent, const std::string& name, ScreenRect r) {
    GameObject& o = makeRect(parent, name, r);
    o.add<Image>();
    Button& b = o.add<Button>();
    b.onPress.push_back([this, name] { log.push_back(name + ":press"); });
    b.onRelease.push_back([this, name] { log.push_back(name + ":release"); });
    b.onClick.push_back([this, name] { log.push_back(name + ":click"); });
    return b;
  }

  GameObject& makePanel(GameObject& parent, const std::string& name, ScreenRect r,
                        bool raycastTarget = true) {
    GameObject& o = makeRect(parent, name, r);
    o.add<Image>().raycastTarget = raycastTarget;
    return o;
  }

  void frame() { world.frame(1.0f / 60.0f); }
  void tap(int id, Vec2 p) {
    ui.pointerDown(id, p);
    ui.pointerUp(id, p);
    frame();
  }
  std::vector<std::string> takeLog() { return std::exchange(log, {}); }

  World world;
  UiSystem ui{world};
  GameObject* canvas = nullptr;
  std::vector<std::string> log;
};

using Log = std::vector<std::string>;

}  // namespace rf::test
