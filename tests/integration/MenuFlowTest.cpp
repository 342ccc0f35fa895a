// The front of the game: the first scene, the splash with its privacy notice,
// the menu's pages and the race they start, driven through the real binary.
#include "GameRun.hpp"

namespace rf::test {
namespace {

TEST(MenuFlow, ALaterLaunchGoesStraightToLoadingAndReachesTheMenuNineSecondsAfterTheSplash) {
  GameRun game;
  // The splash starts at 3 s; the menu follows 9 s later.
  game.script(
      "pref int firstopen 1\n"
      "wait 2.9\ndump a.json\n"
      "wait 0.2\ndump b.json\n"
      "wait 8.8\ndump c.json\n"
      "wait 0.3\ndump d.json\n");
  EXPECT_EQ(at(game.dump("a.json"), "/scene"), "Start");
  const Json splash = game.dump("b.json");
  EXPECT_EQ(at(splash, "/scene"), "Splash");
  EXPECT_EQ(at(splash, "/objects/loader/loadingpanel/active"), true);
  EXPECT_EQ(at(splash, "/objects/loader/privacypanel/active"), false);
  EXPECT_EQ(at(game.dump("c.json"), "/scene"), "Splash");
  EXPECT_EQ(at(game.dump("d.json"), "/scene"), "MainMenu");
}

TEST(MenuFlow, TheFirstLaunchWaitsOnThePrivacyNoticeUntilItIsAccepted) {
  GameRun game;
  game.script(
      "wait 1\npress ConsentAllowButton\n"  // the video consent question comes first
      "wait 29\ndump waiting.json\n"
      "press ReadPolicyButton\n"
      "press AcceptButton\n"
      "dump accepted.json\n"
      "wait 8.9\ndump before.json\n"
      "wait 0.2\ndump after.json\n");
  const Json waiting = game.dump("waiting.json");
  EXPECT_EQ(at(waiting, "/scene"), "Splash");
  EXPECT_EQ(at(waiting, "/objects/loader/privacypanel/active"), true);
  EXPECT_EQ(at(waiting, "/objects/loader/loadingpanel/active"), false);
  EXPECT_FALSE(at(waiting, "/prefs").contains("firstopen")) << "nothing is stored before the answer";
  const Json accepted = game.dump("accepted.json");
  EXPECT_EQ(at(accepted, "/prefs/firstopen"), 1);
  EXPECT_EQ(at(accepted, "/urls"), Json::array({"https://roadflick.example.com/privacy"}));
  EXPECT_EQ(at(game.dump("before.json"), "/scene"), "Splash");
  EXPECT_EQ(at(game.dump("after.json"), "/scene"), "MainMenu");
  EXPECT_EQ(at(game.dump("after.json"), "/prefs/RAMValue"), 4);
}

// The services have no fields to dump; a handler call on each shows it is
// running (a call on a class that is not running exits 2).
const char* const kCallBothServices =
    "call AnalyticsBootstrap.OnInit\n"
    "call AdController.ShowRewardedAd\n";

TEST(MenuFlow, TheServicesAreUpWhateverTheStartSceneAndSurviveSceneChanges) {
  for (const char* scene : {"Start", "Splash", "MainMenu", "GPC"}) {
    GameRun game;
    game.script(std::string("frames 1\n") + kCallBothServices, {"--scene", scene});
  }
  GameRun game;
  game.script(std::string("pref int firstopen 1\nwait 12.5\n") + kCallBothServices + "dump menu.json\n");
  EXPECT_EQ(at(game.dump("menu.json"), "/scene"), "MainMenu");
}

// From the menu's first page to the race, pressing the buttons a player presses.
TEST(MenuFlow, EveryModeReachesItsRaceThroughGarageModeRoadAndLevel) {
  struct Case {
    const char* mode;
    const char* road;
    const char* level;  // none in free mode
    int modeValue, envValue, lvlnumber;
    std::vector<std::string> events;
  };
  const Case cases[] = {
      {"TimeModeButton",
       "DesertButton",
       "Level1",
       0,
       0,
       1,
       {"LetsStart_Button_clicked", "NextButton_clicked", "time_mode_selected", "desert_environment_selected",
        "time_desert_selected"}},
      {"FuelModeButton",
       "SnowButton",
       "Level1",
       1,
       1,
       1,
       {"LetsStart_Button_clicked", "NextButton_clicked", "fuel_mode_selected", "snow_environment_selected",
        "fuel_snow_selected"}},
      {"FreeModeButton",
       "CityButton",
       nullptr,
       2,
       2,
       0,
       {"LetsStart_Button_clicked", "NextButton_clicked", "infinity_mode_selected",
        "city_environment_selected"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    GameRun game;
    std::string script =
        "pref int RAMValue 4\n"
        "pref int comefirst 1\n"
        "wait 1.2\n"
        "press PlayButton\n"
        "press SelectButton\n"
        "press " +
        std::string(c.mode) +
        "\n"
        "press " +
        c.road + "\n";
    if (c.level) script += "press " + std::string(c.level) + "\n";
    script += "wait 3.9\ndump loading.json\nwait 0.3\ndump race.json\n";
    game.script(script, {"--scene", "MainMenu"});
    const Json loading = game.dump("loading.json");
    EXPECT_EQ(at(loading, "/scene"), "MainMenu") << "the race loads 4 s after the choice, not before";
    const Json race = game.dump("race.json");
    EXPECT_EQ(at(race, "/scene"), "GPC");
    EXPECT_EQ(at(race, "/prefs/Mode"), c.modeValue);
    EXPECT_EQ(at(race, "/prefs/Env"), c.envValue);
    EXPECT_EQ(at(race, "/statics/Mainmenu.lvlnumber"), c.lvlnumber);
    EXPECT_EQ(at(race, "/events"), Json(c.events));
  }
}

// A player's first day, with nothing but the buttons: the notice, every page
// and back, a car bought, a level of each mode; then a restart.
TEST(MenuFlow, AFreshInstallPlaysEveryModeAndARestartKeepsProgressUnlocksAndTheCar) {
  const char* const kRace =
      "wait 4.5\n"  // the loading cover, then the race scene
      "wait 1.5\n"
      "button GameManagerGP start\n"
      "wait 11\n";
  const std::string script =
      std::string(
          "wait 1\n"
          "press ConsentAllowButton\n"  // the video consent question comes first
          "wait 2.5\n"
          "press AcceptButton\n"
          "wait 10.8\n"
          "press BackButton\n"  // the profile page opens by itself until closed, which saves it
          "press SettingsButton\n"
          "press BackButton\n"
          "press DailyRewardButton\n"
          "press BackButton\n"
          "press QuitButton\n"
          "press BackButton\n"
          "press PlayButton\n"
          "press NextCarButton\n"
          "press BuyButton\n"
          "press SelectButton\n"
          "press BackButton\n"  // mode choice back to the garage
          "press SelectButton\n"
          "press TimeModeButton\n"
          "press BackButton\n"
          "press TimeModeButton\n"
          "press DesertButton\n"
          "press BackButton\n"
          "press DesertButton\n"
          "press Level1\n") +
      kRace +
      "call GameManagerGP.LevelCompletedFun\n"
      "button GameManagerGP home\n"
      "wait 2.5\n"
      "dump time.json\n"
      "press PlayButton\n"
      "press SelectButton\n"
      "press FuelModeButton\n"
      "press SnowButton\n"
      "press Level1\n" +
      kRace +
      "call GameManagerGP.LevelCompletedFun\n"
      "button GameManagerGP home\n"
      "wait 2.5\n"
      "press PlayButton\n"
      "press SelectButton\n"
      "press FreeModeButton\n"
      "press CityButton\n"
      "wait 4.5\n"
      "dump free.json\n";
  GameRun game;
  game.script(script);
  const Json time = game.dump("time.json");
  EXPECT_EQ(at(time, "/scene"), "MainMenu");
  EXPECT_EQ(at(time, "/prefs/levelstime"), 1);
  EXPECT_EQ(at(time, "/prefs/unlock1"), 1);
  EXPECT_GT(at(time, "/prefs/coins").get<int>(), 100000 - 15000) << "the level paid its reward";
  const Json free = game.dump("free.json");
  EXPECT_EQ(at(free, "/scene"), "GPC");
  EXPECT_EQ(at(free, "/prefs/Mode"), 2);
  EXPECT_EQ(at(free, "/prefs/levelsfuel"), 1);
  EXPECT_EQ(at(free, "/statics/Mainmenu.OnDisplayCar"), 1);

  game.script("wait 1.2\ndump restart.json\n", {"--scene", "MainMenu"});
  const Json restart = game.dump("restart.json");
  EXPECT_EQ(at(restart, "/prefs/levelstime"), 1);
  EXPECT_EQ(at(restart, "/prefs/levelsfuel"), 1);
  EXPECT_EQ(at(restart, "/prefs/unlock1"), 1);
  EXPECT_EQ(at(restart, "/statics/Mainmenu.OnDisplayCar"), 1);
  EXPECT_EQ(at(restart, "/statics/Mainmenu.LastselectedCar"), 1);
}

}  // namespace
}  // namespace rf::test
