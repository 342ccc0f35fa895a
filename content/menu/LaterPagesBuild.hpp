#pragma once

namespace rf {

class GameObject;
class Mainmenu;
class World;

// The menu's later pages, each built hidden under `parent` (the menu's canvas)
// with the behaviours that run them. Each returns the page's root object.
GameObject& buildDailyRewardPage(World& w, GameObject& parent, Mainmenu& menu);
GameObject& buildProfilePage(World& w, GameObject& parent, Mainmenu& menu);
GameObject& buildSettingsPage(World& w, GameObject& parent, Mainmenu& menu);
GameObject& buildCrossPromoPanel(World& w, GameObject& parent, Mainmenu& menu);

}  // namespace rf
