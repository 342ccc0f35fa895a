#include <string>

#include "content/menu/LaterKit.hpp"
#include "content/menu/LaterPagesBuild.hpp"
#include "content/menu/Placeholders.hpp"
#include "content/race/UiKit.hpp"
#include "engine/core/Behaviour.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/World.hpp"
#include "game/frontend/Mainmenu.hpp"
#include "game/frontend/Volumecontroller.hpp"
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
  void onStarted() override { invoke("loadNext", delay); }
};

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
  if (mode != 2 && Mainmenu::lvlnumber < 1) Mainmenu::lvlnumber = 1;
  w.loadScene("GPC");
}

}  // namespace

void addPersistentServices(World& w) {
  GameObject& services = w.create("Services");
  services.add<AdController>();
  services.add<AnalyticsBootstrap>();
  w.surviveSceneLoads(services);
}

void buildPlaceholderFirstScene(World& w) {
  titleCanvas(w, "ROADFLICK", "");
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

// The main page's profile chip and the buttons to the later pages.
void addLaterPages(World& w, GameObject& canvas, GameObject& back) {
  auto& menu = w.create("Mainmenu").add<Mainmenu>();
  Mainmenu::instance = &menu;
  menu.Mainmenu_panel = &back;
  GameObject& chip = ui::rect(w, back, "ProfileChip", {{0, 1}, {0, 1}, {24, -24}, {340, 96}});
  chip.add<Image>().color = {0.1f, 0.12f, 0.18f, 0.9f};
  menu.MMavatar = &menukit::avatarBadge(w, chip, "MMavatar", {{0, 0.5f}, {0, 0.5f}, {12, 0}, {76, 76}},
                                        menukit::avatarPictures()[0]);
  Text& name = ui::text(w, chip, "MMavatarname", {{0, 0.5f}, {0, 0.5f}, {100, 0}, {228, 60}}, "Player", 30.0f,
                        Text::Align::Left);
  name.clip = true;
  menu.MMavatarname = &name;
  GameObject& daily = buildDailyRewardPage(w, canvas, menu);
  GameObject& profile = buildProfilePage(w, canvas, menu);
  GameObject& settings = buildSettingsPage(w, canvas, menu);
  buildCrossPromoPanel(w, back, menu);
  const Ref<Mainmenu> m(menu);
  const ui::Place row{{0.5f, 0}, {0.5f, 0}, {0, 40}, {230, 70}};
  auto place = [&](float x) {
    ui::Place p = row;
    p.position.x = x;
    return p;
  };
  ui::button(w, back, "DailyRewardButton", place(-250), ui::kGold, "DAILY", menukit::show(daily), 28.0f);
  ui::button(
      w, back, "ProfileButton", place(0), ui::kBlue, "PROFILE",
      [m] {
        if (m) m->openProfilePage();
      },
      28.0f);
  ui::button(
      w, back, "SettingsButton", place(250), ui::kBlue, "SETTINGS",
      [m, s = ObjRef(settings)] {
        if (!m || !s) return;
        // As the menu's "settings" command: the page opens on the applied volumes.
        World& world = m->world();
        writePref(world, keys::MusicVolpp, readPref(world, keys::musicvalue));
        writePref(world, keys::SoundVolpp, readPref(world, keys::soundvalue));
        if (Volumecontroller* v = Volumecontroller::instance.get()) v->setagain();
        s->setActive(true);
      },
      28.0f);
  (void)profile;
  menu.showStoredProfile();
}

void buildPlaceholderMenu(World& w) {
  GameObject& back = titleCanvas(w, "ROADFLICK", "choose a road and a mode");
  static const char* const kModes[] = {"TIME", "FUEL", "FREE"};
  static const char* const kEnvs[] = {"DESERT", "SNOW", "CITY"};
  static const Vec4 kEnvColours[] = {
      {0.85f, 0.6f, 0.25f, 1}, {0.55f, 0.75f, 0.95f, 1}, {0.55f, 0.4f, 0.75f, 1}};
  for (int env = 0; env < 3; ++env) {
    ui::text(w, back, std::string(kEnvs[env]) + "Label",
             {{0.5f, 0.5f}, {0.5f, 0.5f}, {-330.0f, -env * 100.0f}, {220, 70}}, kEnvs[env], 34.0f);
    for (int mode = 0; mode < 3; ++mode) {
      World* world = &w;
      ui::button(w, back, std::string(kModes[mode]) + kEnvs[env],
                 {{0.5f, 0.5f}, {0.5f, 0.5f}, {-120.0f + mode * 200.0f, -env * 100.0f}, {180, 76}},
                 kEnvColours[env], kModes[mode], [world, mode, env] { startRace(*world, mode, env); });
    }
  }
  addLaterPages(w, *back.parent(), back);
}

}  // namespace rf
