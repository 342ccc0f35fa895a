// The front of the game: the first scene, the splash, the menu and the race it starts.
#include "GameRun.hpp"

namespace rf::test {
namespace {

TEST(MenuFlow, TheFirstSceneShowsTheSplashAfterThreeSecondsAndTheSplashTheMenuAfterTwoMore) {
  GameRun game;
  game.script(
      "dump at0.json\n"
      "wait 2.8\n"
      "dump at2.8.json\n"
      "wait 0.4\n"
      "dump at3.2.json\n"
      "wait 1.7\n"
      "dump at4.9.json\n"
      "wait 0.4\n"
      "dump at5.3.json\n");
  const std::pair<const char*, const char*> expected[] = {
      {"at0.json", "Start"},    {"at2.8.json", "Start"},    {"at3.2.json", "Splash"},
      {"at4.9.json", "Splash"}, {"at5.3.json", "MainMenu"},
  };
  for (const auto& [file, scene] : expected) EXPECT_EQ(at(game.dump(file), "/scene"), scene) << file;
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
  game.script(std::string("wait 5.5\n") + kCallBothServices + "dump menu.json\n");
  EXPECT_EQ(at(game.dump("menu.json"), "/scene"), "MainMenu");
}

TEST(MenuFlow, AMenuButtonStoresModeAndEnvironmentAndStartsTheRace) {
  struct Case {
    const char* button;
    int mode, env, level;
    const char* objective;
    const char* event;  // none in free mode
  };
  // Free mode leaves the level as it was; the level modes never race level 0.
  const Case cases[] = {
      {"TIMEDESERT", 0, 0, 1, "Hi Ann\n\ncover 3KM in given time", "time_desert_selected"},
      {"FUELSNOW", 1, 1, 1, "Hi Ann\n\ncover 3KM with given fuel", "fuel_snow_selected"},
      {"FREECITY", 2, 2, 0, "free mode", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.button);
    GameRun game;
    game.script(
        "pref int RAMValue 4\n"
        "pref string playername Ann\n"
        "set Mainmenu.lvlnumber 0\n"
        "press " +
            std::string(c.button) +
            "\n"
            "wait 0.5\n"
            "dump race.json\n",
        {"--scene", "MainMenu"});
    const Json d = game.dump("race.json");
    EXPECT_EQ(at(d, "/scene"), "GPC");
    EXPECT_EQ(at(d, "/prefs/Mode"), c.mode);
    EXPECT_EQ(at(d, "/prefs/Env"), c.env);
    EXPECT_EQ(at(d, "/statics/Mainmenu.lvlnumber"), c.level);
    EXPECT_EQ(at(d, "/objects/GameManagerGP/ObjectiveText/text"), c.objective);
    EXPECT_EQ(at(d, "/events"), c.event ? Json::array({c.event}) : Json::array());
  }
}

}  // namespace
}  // namespace rf::test
