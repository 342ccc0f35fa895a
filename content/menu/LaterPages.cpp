// The daily-reward, profile and settings pages and the cross-promotion panel,
// each for now a titled page with a way back.
#include "content/menu/LaterPages.hpp"

#include "content/menu/MenuKit.hpp"

namespace rf {

namespace {

using menu::command;

GameObject& hidden(GameObject& page) {
  page.setActive(false);
  return page;
}

}  // namespace

GameObject& buildDailyRewardPage(World& w, GameObject& parent, Mainmenu& mm) {
  // No command hides this page: its back button hides it beside "dailyrewardback".
  GameObject& p = menu::titledPage(w, parent, "DailyRewardPanel", "DAILY REWARD", {}, true);
  ui::button(w, p, "BackButton", {{0.0f, 1.0f}, {0.0f, 1.0f}, {24, -14}, {150, 64}}, menu::kMuted, "< BACK",
             command(mm, "dailyrewardback", menu::showing(p, false)), 28.0f);
  return hidden(p);
}

GameObject& buildProfilePage(World& w, GameObject& parent, Mainmenu& mm) {
  GameObject& p = menu::titledPage(w, parent, "AvatarnNamePanel", "PROFILE", {}, true);
  ui::button(w, p, "BackButton", {{0.0f, 1.0f}, {0.0f, 1.0f}, {24, -14}, {150, 64}}, menu::kMuted, "< BACK",
             menu::showing(p, false), 28.0f);
  mm.AvatarnNamePanel = &p;
  return hidden(p);
}

GameObject& buildSettingsPage(World& w, GameObject& parent, Mainmenu& mm) {
  GameObject& p = menu::titledPage(w, parent, "SettingPanel", "SETTINGS", command(mm, "settingcancel"), true);
  mm.Setting_panel = &p;
  return hidden(p);
}

GameObject& buildCrossPromoPanel(World& w, GameObject& parent, Mainmenu& /*mm*/) {
  GameObject& p = menu::titledPage(w, parent, "CrossPromoPanel", "OUR GAMES", {}, true);
  ui::button(w, p, "BackButton", {{0.0f, 1.0f}, {0.0f, 1.0f}, {24, -14}, {150, 64}}, menu::kMuted, "< BACK",
             menu::showing(p, false), 28.0f);
  return hidden(p);
}

}  // namespace rf
