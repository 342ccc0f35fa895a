#pragma once
#include "engine/core/GameObject.hpp"
#include "engine/core/World.hpp"

namespace rf {

class Mainmenu;

// The menu scene's pages, each built under the menu canvas and filling the
// Mainmenu fields it owns. Every page but the main one is built hidden.
struct LaterPageObjects {
  GameObject* dailyReward = nullptr;
};
void buildMainPage(World& w, GameObject& canvas, Mainmenu& mm, const LaterPageObjects& later);
void buildQuitPage(World& w, GameObject& canvas, Mainmenu& mm);
void buildGaragePage(World& w, GameObject& canvas, Mainmenu& mm);
void buildModePage(World& w, GameObject& canvas, Mainmenu& mm);
void buildEnvironmentPage(World& w, GameObject& canvas, Mainmenu& mm);
void buildLevelGrids(World& w, GameObject& canvas, Mainmenu& mm);
void buildMenuCovers(World& w, GameObject& canvas, Mainmenu& mm);

// The daily-reward, profile and settings pages (with the controls page) and
// the cross-promotion panel, each built hidden under `parent` (the panel
// shown, on the main page) with the behaviours that run it.
GameObject& buildDailyRewardPage(World& w, GameObject& parent, Mainmenu& mm);
GameObject& buildProfilePage(World& w, GameObject& parent, Mainmenu& mm);
GameObject& buildSettingsPage(World& w, GameObject& parent, Mainmenu& mm);
GameObject& buildCrossPromoPanel(World& w, GameObject& parent, Mainmenu& mm);

// The 3D showroom behind the pages: floor, turntable, the six cars with their
// effects, and the camera orbiting the car on show.
void buildShowroom(World& w, Mainmenu& mm);

}  // namespace rf
