#pragma once
#include "engine/core/GameObject.hpp"
#include "engine/core/World.hpp"

namespace rf {

class Mainmenu;

// The menu's daily-reward, profile and settings pages and the cross-promotion
// panel. Each builder makes its page under `parent`, hidden, fills the
// Mainmenu fields that belong to it and returns the page.
GameObject& buildDailyRewardPage(World& w, GameObject& parent, Mainmenu& mm);
GameObject& buildProfilePage(World& w, GameObject& parent, Mainmenu& mm);
GameObject& buildSettingsPage(World& w, GameObject& parent, Mainmenu& mm);
GameObject& buildCrossPromoPanel(World& w, GameObject& parent, Mainmenu& mm);

}  // namespace rf
