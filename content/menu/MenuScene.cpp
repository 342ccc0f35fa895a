/*
 * Assembles the menu scene. The Mainmenu manager comes first, because every builder after it fills
 * that object's fields or ties buttons to it. Prices and links are then read from Config, with
 * built-in values to fall back on, and the showroom and the pages follow. The order of the page
 * calls sets what draws over what.
 */
#include "content/menu/MenuScene.hpp"

#include <algorithm>

#include "content/menu/MenuKit.hpp"
#include "content/menu/MenuPages.hpp"
#include "engine/config/Config.hpp"
#include "game/frontend/PromptBadges.hpp"

namespace rf {

namespace {

constexpr const char* kStorePage = "https://play.google.com/store/apps/details?id=com.roadflick.game";
constexpr const char* kDeveloperPage = "https://play.google.com/store/apps/developer?id=Roadflick+Games";
// Coins for cars 1..5: car 1 after a few races, car 5 a long saving goal.
const std::vector<int> kCarPrices = {15000, 40000, 80000, 150000, 250000};

// The configured list is taken whole or not at all: it needs exactly five entries, none negative,
// though 0 is allowed. Four prices, or five with one at -1, give the built-in list.
std::vector<int> carPrices(const Config* config) {
  if (!config || !config->has("menu.carPrices")) return kCarPrices;
  std::vector<int> prices = config->getInts("menu.carPrices");
  const bool usable = prices.size() == kCarPrices.size() &&
                      std::all_of(prices.begin(), prices.end(), [](int p) { return p >= 0; });
  return usable ? prices : kCarPrices;
}

void sceneValues(World& w, Mainmenu& mm) {
  // Config may be absent, so each value below has its own fallback.
  const Config* config = w.service<Config>();
  mm.cars_Prices = carPrices(config);
  mm.storePageUrl = config ? config->getString("links.storePage", kStorePage) : kStorePage;
  mm.developerPageUrl = config ? config->getString("links.developerPage", kDeveloperPage) : kDeveloperPage;
}

}  // namespace

void buildMenuScene(World& w) {
  GameObject& managerObject = w.create("MenuManager");
  auto& mm = managerObject.add<Mainmenu>();
  sceneValues(w, mm);
  buildShowroom(w, mm);

  GameObject& canvas = w.create("MenuCanvas");
  canvas.add<Canvas>().keepOnScreen = {1100.0f, 660.0f};  // the widest and tallest page card
  // Pages later in the canvas draw over earlier ones.
  LaterPageObjects later;
  // An empty slot made first holds the main page's place at the bottom of the drawing order. The
  // page itself is built last, when the daily-reward page it needs exists, and still draws under
  // the others.
  GameObject& mainSlot = ui::stretched(w, canvas, "MainSlot");
  buildGaragePage(w, canvas, mm);
  buildModePage(w, canvas, mm);
  buildEnvironmentPage(w, canvas, mm);
  buildLevelGrids(w, canvas, mm);
  buildSettingsPage(w, canvas, mm);
  later.dailyReward = &buildDailyRewardPage(w, canvas, mm);
  buildProfilePage(w, canvas, mm);
  buildQuitPage(w, canvas, mm);
  // The covers follow the other pages so that they draw over them.
  buildMenuCovers(w, canvas, mm);
  buildMainPage(w, mainSlot, mm, later);
  canvas.add<PromptBadges>();
}

}  // namespace rf
