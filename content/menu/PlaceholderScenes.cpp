/*
 * Builds simple versions of the first scene, the splash and the menu, and the services object that
 * outlives them. The first two show a title and use a SceneTimer to move on. The menu offers a
 * button for each road and mode, which stores the choice in the prefs and loads the race scene.
 */
#include <string>

#include "content/menu/Placeholders.hpp"
#include "content/menu/RecordsPage.hpp"
#include "content/race/UiKit.hpp"
#include "engine/core/Behaviour.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/World.hpp"
#include "game/frontend/Mainmenu.hpp"
#include "game/services/AdController.hpp"
#include "game/services/AnalyticsBootstrap.hpp"
#include "game/state/Prefs.hpp"

namespace rf {

namespace {

// Loads another scene after a delay of scaled time.
class SceneTimer : public Behaviour {
 public:
  RF_TYPE_NAME(SceneTimer)
  SceneTimer() {
    // Registered by name because invoke in onStarted refers to it by that name. A scene name wins
    // over the build index, which counts only while the name is empty.
    expose("loadNext", [this] {
      if (!sceneName.empty())
        world().loadScene(sceneName);
      else
        world().loadScene(buildIndex);
    });
  }
  std::string sceneName;
  int buildIndex = 0;
  float delay = 1.0f;
  // The delay is read here and not in the constructor, since the builders set the fields after add
  // has returned the timer.
  void onStarted() override { invoke("loadNext", delay); }
};

// Returns the background, not the canvas, so that what callers add under it draws on top of it.
GameObject& titleCanvas(World& w, const std::string& title, const std::string& subtitle) {
  GameObject& canvas = w.create("Canvas");
  canvas.add<Canvas>();
  GameObject& back = ui::stretched(w, canvas, "Background");
  back.add<Image>().color = {0.06f, 0.08f, 0.14f, 1.0f};
  ui::text(w, back, "Title", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 180}, {900, 120}}, title, 96.0f).bold = true;
  ui::text(w, back, "Subtitle", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 100}, {900, 50}}, subtitle, 30.0f,
           Text::Align::Center, ui::kGold);
  return back;
}

// Stores the choice and starts the race, as the menu will.
void startRace(World& w, int mode, int env) {
  writePref(w, keys::Mode, mode);
  writePref(w, keys::Env, env);
  // Modes 0 and 1 are played by level, so they need a number of at least 1: a 0 becomes 1, while a
  // 7 is kept. Mode 2, FREE, leaves the number alone.
  if (mode != 2 && Mainmenu::lvlnumber < 1) Mainmenu::lvlnumber = 1;
  w.loadScene("GPC");
}

}  // namespace

// The object survives scene loads, so a second call would leave two sets of services in the world.
void addPersistentServices(World& w) {
  GameObject& services = w.create("Services");
  services.add<AdController>();
  services.add<AnalyticsBootstrap>();
  w.surviveSceneLoads(services);
}

void buildPlaceholderFirstScene(World& w) {
  titleCanvas(w, "ROADFLICK", "");
  // No scene name is set, so the timer loads by build index.
  auto& timer = w.create("AAA").add<SceneTimer>();
  timer.buildIndex = 1;
  timer.delay = 3.0f;
}

void buildPlaceholderSplash(World& w) {
  titleCanvas(w, "ROADFLICK", "loading...");
  auto& timer = w.create("loader").add<SceneTimer>();
  timer.sceneName = "MainMenu";
  timer.delay = 2.0f;
}

void buildPlaceholderMenu(World& w) {
  GameObject& back = titleCanvas(w, "ROADFLICK", "choose a road and a mode");
  // The positions in these tables are the numbers stored in the prefs: TIME is 0, FUEL 1 and FREE
  // 2, and DESERT is 0, SNOW 1 and CITY 2. Reordering a table changes what its buttons start.
  static const char* const kModes[] = {"TIME", "FUEL", "FREE"};
  static const char* const kEnvs[] = {"DESERT", "SNOW", "CITY"};
  static const Vec4 kEnvColours[] = {
      {0.85f, 0.6f, 0.25f, 1}, {0.55f, 0.75f, 0.95f, 1}, {0.55f, 0.4f, 0.75f, 1}};
  for (int env = 0; env < 3; ++env) {
    ui::text(w, back, std::string(kEnvs[env]) + "Label",
             {{0.5f, 0.5f}, {0.5f, 0.5f}, {-330.0f, -env * 100.0f}, {220, 70}}, kEnvs[env], 34.0f);
    for (int mode = 0; mode < 3; ++mode) {
      World* world = &w;
      // Roads run down and modes across: CITY with FUEL is env 2, mode 1, placed at x = -120 + 200
      // = 80, y = -200. The handler copies both numbers, as the loop variables are gone by the
      // time of a click.
      ui::button(w, back, std::string(kModes[mode]) + kEnvs[env],
                 {{0.5f, 0.5f}, {0.5f, 0.5f}, {-120.0f + mode * 200.0f, -env * 100.0f}, {180, 76}},
                 kEnvColours[env], kModes[mode], [world, mode, env] { startRace(*world, mode, env); });
    }
  }
  Button& open = ui::button(w, back, "RecordsButton", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0, -300}, {260, 64}},
                            ui::kGold, "RECORDS", nullptr);
  const ObjRef page(buildRecordsPage(w, back, nullptr));  // built after the button: drawn over it
  open.onClick.push_back([page] {
    if (page) page->setActive(true);
  });
}

}  // namespace rf
