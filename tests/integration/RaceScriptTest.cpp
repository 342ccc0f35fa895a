// A time race in the snow set up, started and driven by a script, read back from its dumps.
#include <cmath>

#include "GameRun.hpp"

namespace rf::test {
namespace {

class TimeRace : public ::testing::Test {
 protected:
  // The fixture is built anew for each test, so every test plays the whole script again and shares
  // no state with its neighbours. Three dumps are loaded here; objective-later.json is read only
  // by the test that needs it.
  void SetUp() override {
    // The player's name is stored ahead of the shared race lines, and the objective test expects
    // to find it in the page's greeting. The waits set the distances the tests count on: 1 s
    // between the two objective dumps, 12 s from the start to the racing dump and 2 s more to the
    // later one.
    game.script(std::string("pref string playername Ann\n") + kTimeRaceInSnow +
                    "wait 1.5\n"
                    "dump objective.json\n"
                    "wait 1\n"
                    "dump objective-later.json\n"
                    "button GameManagerGP start\n"
                    "wait 12\n"
                    "dump racing.json\n"
                    "wait 2\n"
                    "dump racing-later.json\n",
                {"--seed", "7"});
    objective = game.dump("objective.json");
    racing = game.dump("racing.json");
    later = game.dump("racing-later.json");
  }
  GameRun game;
  Json objective, racing, later;
};

TEST_F(TimeRace, TheObjectivePageWaitsAtTimeScaleZeroWithTheLevelsDistance) {
  EXPECT_EQ(at(objective, "/scene"), "GPC");
  EXPECT_EQ(at(objective, "/timeScale"), 0.0);
  EXPECT_EQ(at(objective, "/objects/GameManagerGP/objectivepanel/active"), true);
  // Level 4 of the time mode: 4 × 0.5 + 2.5 km.
  EXPECT_EQ(at(objective, "/objects/GameManagerGP/ObjectiveText/text"),
            "Hi Ann\n\ncover 4.5KM in given time");
  EXPECT_EQ(at(objective, "/objects/GameManagerGP/reviveText/text"), "4 of 4");
  EXPECT_EQ(at(objective, "/statics/GameManagerGP.gamestarted"), false);
  EXPECT_EQ(at(objective, "/statics/Mainmenu.lvlnumber"), 4);
  EXPECT_EQ(at(objective, "/statics/Mainmenu.OnDisplayCar"), 2);
  // The clock stands still while the page is up.
  EXPECT_EQ(at(objective, "/statics/Nib_Timer.Count"),
            at(game.dump("objective-later.json"), "/statics/Nib_Timer.Count"));
}

TEST_F(TimeRace, AfterStartTheCountdownFallsWithTheRaceTime) {
  EXPECT_EQ(at(racing, "/timeScale"), 1.0);
  EXPECT_EQ(at(racing, "/statics/GameManagerGP.gamestarted"), true);
  EXPECT_EQ(at(racing, "/objects/GameManagerGP/objectivepanel/active"), false);
  const float before = at(objective, "/statics/Nib_Timer.Count").get<float>();
  const float now = at(racing, "/statics/Nib_Timer.Count").get<float>();
  const float after = at(later, "/statics/Nib_Timer.Count").get<float>();
  // The objective dump was taken 1 s before the start command, yet 12 and not 13 is expected,
  // because that second passed at time scale zero. The tolerance leaves room for a few frames and
  // for rounding.
  EXPECT_NEAR(before - now, 12.0f, 0.05f);
  EXPECT_NEAR(now - after, 2.0f, 0.05f);
}

TEST_F(TimeRace, TheSelectionIsReportedOnceForTheWholeRace) {
  EXPECT_EQ(count(at(objective, "/events"), "time_snow_selected"), 1);
  // The later dump still holds the event sent before the start, so a second report at any point of
  // the 14 s drive would make this 2.
  EXPECT_EQ(count(at(later, "/events"), "time_snow_selected"), 1);
}

TEST_F(TimeRace, ThePlayerDrivesUpTheRoadThroughTraffic) {
  const float z = at(racing, "/player/position/2").get<float>();
  EXPECT_GT(z, 0.0f);
  // Index 2 of a position is z, the direction of the road. More than 50 units in the 2 s between
  // the dumps means an average above 25 units per second, so a car that merely creeps forward
  // fails.
  EXPECT_GT(at(later, "/player/position/2").get<float>(), z + 50.0f);
  EXPECT_GT(at(later, "/objects/PlayerMove/currentSpeed").get<float>(), 0.0f);
  EXPECT_EQ(at(later, "/objects/PlayerMove/player/position"), at(later, "/player/position"));

  const Json traffic = at(later, "/traffic");
  ASSERT_TRUE(traffic.is_array());
  // With an empty list the loop below would check nothing and still pass.
  EXPECT_FALSE(traffic.empty());
  for (const Json& car : traffic) {
    EXPECT_GE(car["lane"].get<int>(), 1) << car;
    EXPECT_LE(car["lane"].get<int>(), 4) << car;
    EXPECT_GT(car["speed"].get<float>(), 0.0f) << car;
    EXPECT_TRUE(car["moveup"].is_boolean()) << car;
    EXPECT_EQ(car["position"].size(), 3u) << car;
  }
}

TEST_F(TimeRace, TheRoadKeepsSevenSegmentsAndThePickupsAreCounted) {
  for (const Json* d : {&objective, &racing, &later}) {
    // The count is the same before the start, after 12 s and after 14 s of driving, so segments
    // may neither pile up behind the car nor run out ahead of it.
    EXPECT_EQ(at(*d, "/counts/roadSegments"), 7);
    for (const char* tag : {"/counts/Coin", "/counts/Fuel", "/counts/Magnet", "/counts/nos"})
      EXPECT_GE(at(*d, tag).get<int>(), 0) << tag;
  }
  // A time race places no fuel.
  EXPECT_EQ(at(later, "/counts/Fuel"), 0);
}

// The HUD's buttons work from a script as they do under a finger or a key.
TEST(RaceButtons, ThePauseButtonPausesTheLiveRaceAndResumeGoesOn) {
  // This test needs its own script, so it starts a game itself and does not use the fixture above.
  // It pauses with `press`, which needs a button on screen, and resumes with `button`, which sends
  // a command straight to the named behaviour.
  GameRun game;
  game.script(std::string(kTimeRaceInSnow) + kStartAndDrive +
              "press PauseButton\n"
              "wait 3\n"
              "dump paused.json\n"
              "button GameManagerGP resume\n"
              "frames 1\n"
              "dump resumed.json\n");
  const Json paused = game.dump("paused.json");
  EXPECT_EQ(at(paused, "/objects/GameManagerGP/Pause_panel/active"), true);
  EXPECT_EQ(at(paused, "/statics/GameManagerGP.gamestarted"), false);
  EXPECT_EQ(at(paused, "/timeScale"), 0.0);  // 2 s after the press
  EXPECT_EQ(count(at(paused, "/events"), "gameplay_pause_pressed"), 1);
  const Json resumed = game.dump("resumed.json");
  EXPECT_EQ(at(resumed, "/objects/GameManagerGP/Pause_panel/active"), false);
  EXPECT_EQ(at(resumed, "/statics/GameManagerGP.gamestarted"), true);
  EXPECT_EQ(at(resumed, "/timeScale"), 1.0);
}

}  // namespace
}  // namespace rf::test
