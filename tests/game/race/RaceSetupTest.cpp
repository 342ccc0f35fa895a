/*
 * Checks how a race is set up from the stored selection: objective text, finish marker, gauges,
 * car, camera range and selection event. It also times the opening: start panel, cut-scene, drive,
 * music and the first fuel cans, and ends with the road bend. Selection and preferences have to be
 * stored before the scene loads, which is why startRace writes them first and why a test with a
 * preference of its own calls makeApp before it. In the level modes time stands still on the start
 * panel until Gameplay_Buttons("start"); free mode runs straight on.
 */
#include <cmath>

#include "engine/scene/RenderModel.hpp"
#include "game/race/BendSlider.hpp"
#include "tests/game/race/RaceFixture.hpp"

namespace rf::test {
namespace {

using RaceSetup = RaceFixture;

// One kilometre in the text is 1000 units on the road, so 3.5KM puts the marker at z 3500. The
// distance depends on the mode as well as the level (level 30 is 14 km by time and 90 km by fuel),
// and it does not always grow with the level: 15 has 10 km, 16 has 7 km.
TEST_F(RaceSetup, ObjectiveAndFinishFollowModeAndLevel) {
  const struct {
    int mode, level;
    const char* tail;
    float finishZ;
  } cases[] = {
      {kTime, 1, "\n\ncover 3KM in given time", 3000},   {kTime, 15, "\n\ncover 10KM in given time", 10000},
      {kTime, 16, "\n\ncover 7KM in given time", 7000},  {kTime, 30, "\n\ncover 14KM in given time", 14000},
      {kTime, 2, "\n\ncover 3.5KM in given time", 3500}, {kFuel, 30, "\n\ncover 90KM with given fuel", 90000},
      {kFuel, 1, "\n\ncover 3KM with given fuel", 3000},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "mode " << c.mode << " level " << c.level);
    app.reset();
    startRace(c.mode, c.level);
    // A player who never saved a name is greeted with nothing between "Hi " and the breaks.
    EXPECT_EQ(gm().ObjectiveText->text, std::string("Hi ") + c.tail);
    ASSERT_TRUE(gm().instantiateFinalpoint);
    EXPECT_EQ(gm().instantiateFinalpoint->transform().position(), Vec3(0, 0, c.finishZ));
    EXPECT_TRUE(gm().instantiateFinalpoint->compareTag("FinishPoint"));
    EXPECT_EQ(shown(gm().timerobject), c.mode == kTime);
    EXPECT_EQ(shown(gm().fuelobject), c.mode == kFuel);
    if (c.mode == kFuel) {
      EXPECT_EQ(gm().fuelslider->fillAmount(), 1.0f);
    }
  }
}

TEST_F(RaceSetup, ObjectiveGreetsThePlayerByName) {
  makeApp();
  app->prefs->setString("playername", "Ann");
  startRace(kTime, 1);
  EXPECT_EQ(gm().ObjectiveText->text, "Hi Ann\n\ncover 3KM in given time");
}

// With no panel to stop time, the cut-scene follows one second after the start without a button
// press. No selection event is sent either.
TEST_F(RaceSetup, FreeModeHasNoGoalAndNoStartPanel) {
  startRace(kFree, 0);
  EXPECT_EQ(gm().ObjectiveText->text, "free mode");
  EXPECT_FALSE(gm().instantiateFinalpoint);
  EXPECT_TRUE(shown(gm().freeModeBestDistance));
  EXPECT_FALSE(shown(gm().timerobject));
  seconds(1.05f);
  EXPECT_FALSE(shown(gm().objectivepanel));
  EXPECT_EQ(app->world.timeScale(), 1.0f);
  EXPECT_TRUE(shown(gm().startingCutscene));  // the cut-scene begins 1 s after the scene starts
  EXPECT_TRUE(events().empty());
}

TEST_F(RaceSetup, LevelModesWaitOnTheStartPanelWithTimeStopped) {
  for (int mode : {kTime, kFuel}) {
    app.reset();
    startRace(mode, 3);
    EXPECT_TRUE(shown(gm().RemoveLoadingPanel));
    seconds(0.9f);
    EXPECT_FALSE(shown(gm().objectivepanel));
    seconds(0.2f);
    EXPECT_TRUE(shown(gm().objectivepanel)) << mode;
    EXPECT_FALSE(shown(gm().RemoveLoadingPanel));
    EXPECT_EQ(app->world.timeScale(), 0.0f);
    // Frames go on being stepped here, but at time scale 0 a delay counted in game time makes no
    // progress.
    seconds(5.0f);
    EXPECT_FALSE(shown(gm().startingCutscene));  // nothing moves until "start"
    gm().Gameplay_Buttons("start");
    frames(1);
    EXPECT_FALSE(shown(gm().objectivepanel));
    EXPECT_EQ(app->world.timeScale(), 1.0f);
    EXPECT_TRUE(shown(gm().startingCutscene));
    // The cut-scene does not count as a started game; the flag turns true when the drive begins.
    EXPECT_FALSE(GameManagerGP::gamestarted);
  }
}

TEST_F(RaceSetup, DriveBeginsAfterTheTenSecondCutScene) {
  startRace(kTime, 1);
  seconds(1.05f);
  gm().Gameplay_Buttons("start");
  // 9.9 s and then 0.2 s more put the two checks on either side of the ten-second mark.
  seconds(9.9f);
  EXPECT_FALSE(move().enabled());
  EXPECT_FALSE(shown(gm().Gameplay_panel));
  seconds(0.2f);
  EXPECT_TRUE(move().enabled());
  EXPECT_TRUE(wheels().enabled());
  EXPECT_TRUE(shown(gm().Gameplay_panel));
  EXPECT_FALSE(shown(gm().startingCutscene));
  EXPECT_TRUE(GameManagerGP::gamestarted);
  // The drive is about 0.1 s old here, so the music object is still off; one more second brings it
  // past its delay.
  EXPECT_FALSE(gm().mainsource->gameObject().activeSelf());
  seconds(1.0f);
  EXPECT_TRUE(gm().mainsource->gameObject().activeSelf());  // music from 1 s after the drive starts
}

TEST_F(RaceSetup, ChosenCarIsTheOnlyOneShown) {
  startRace(kFree, 0, 0, 4);
  for (size_t i = 0; i < gm().players.size(); ++i) EXPECT_EQ(gm().players[i]->activeSelf(), i == 4) << i;
  EXPECT_EQ(gm().Player_car.get(), gm().players[4].get());
}

// The index is clamped to the list: 9 becomes 5, the last car, and -1 becomes 0.
TEST_F(RaceSetup, CarIndexOutsideTheListDrivesTheNearestCar) {
  startRace(kFree, 0, 0, 9);
  EXPECT_EQ(gm().Player_car.get(), gm().players[5].get());
  app.reset();
  startRace(kFree, 0, 0, -1);
  EXPECT_EQ(gm().Player_car.get(), gm().players[0].get());
}

// The event name joins mode and road, with 0 for desert, 1 for snow and 2 for city. Running two
// seconds gives a repeated event time to show up, and the size check rules out events of other
// names.
TEST_F(RaceSetup, SelectionEventOncePerRaceStart) {
  const struct {
    int mode, env;
    const char* event;
  } cases[] = {
      {kFuel, 1, "fuel_snow_selected"},
      {kTime, 0, "time_desert_selected"},
      {kTime, 2, "time_city_selected"},
  };
  for (const auto& c : cases) {
    app.reset();
    startRace(c.mode, 1, c.env);
    seconds(2.0f);
    EXPECT_EQ(count(c.event), 1) << c.event;
    EXPECT_EQ(events().size(), 1u);
  }
}

// Classes 4 and 3 give 400 and 300, while 2 and 0 both give 200. A value with no rule of its own,
// such as 7, leaves the cameras untouched.
TEST_F(RaceSetup, FarClipFollowsMemoryClass) {
  const struct {
    int ram;
    float far;
  } cases[] = {{4, 400}, {3, 300}, {2, 200}, {0, 200}, {7, 1000}};
  for (const auto& c : cases) {
    app.reset();
    makeApp();
    app->prefs->setInt("RAMValue", c.ram);
    startRace(kFree, 0);
    // 1000: as the scene set it
    for (auto& cam : gm().qualitycheckcam) {
      EXPECT_EQ(cam->farClip, c.far) << c.ram;
    }
  }
}

TEST_F(RaceSetup, FirstFuelCanComesAfterFifteenSecondsOfRunningTime) {
  startRace(kFuel, 2);
  // A can placed just now stands 300 units ahead of the player.
  auto freshCans = [&] {
    int n = 0;
    // The margin of 5 units allows for the way driven between placing the can and counting it.
    // Cans placed earlier drop out of the count as the player moves towards them.
    for (GameObject* can : app->world.findAllWithTag("Fuel"))
      n += std::abs(can->transform().position().z - (player().position().z + 300.0f)) < 5.0f;
    return n;
  };
  auto runUntil = [&](double gameTime) {
    // The guard ends the loop if game time stops, for example under an offer.
    for (int guard = 0; guard < 5000 && app->world.time().gameTime < gameTime; ++guard) frames(1);
  };
  seconds(1.05f);  // the start panel: time stands still from here
  // Twenty seconds of frames would be enough for a can if the wait ran on real time.
  seconds(20.0f);
  EXPECT_TRUE(app->world.findAllWithTag("Fuel").empty());
  gm().Gameplay_Buttons("start");
  // startDriving is not used here, so the protection from traffic is set by hand.
  gm().reviveChances = 1000;
  // These are readings of the game clock, so the second before the start panel counts towards the
  // fifteen.
  runUntil(14.95);
  EXPECT_TRUE(app->world.findAllWithTag("Fuel").empty());
  runUntil(15.02);
  EXPECT_EQ(freshCans(), 1);
  runUntil(29.95);
  EXPECT_EQ(freshCans(), 0);
  runUntil(30.02);
  EXPECT_EQ(freshCans(), 1);
}

TEST_F(RaceSetup, RoadBendIsPickedOnlyAboveFifty) {
  startRace(kFree, 0);
  startDriving();
  move().currentSpeed = 50.0f;
  move().maxSpeed = 50.0f;
  // 1 is not among the values that can be picked (-4, 0 and 4), so finding it unchanged proves
  // that no pick was made at exactly 50.
  gm().horvalue = 1.0f;
  gm().changingcurves();
  EXPECT_EQ(gm().horvalue, 1.0f);
  move().currentSpeed = 50.5f;
  gm().changingcurves();
  EXPECT_TRUE(gm().horvalue == -4.0f || gm().horvalue == 0.0f || gm().horvalue == 4.0f);
}

TEST_F(RaceSetup, BendEasesATenthOfTheGapPerSecond) {
  startRace(kFree, 0);
  startDriving();
  // The repeating pick would replace the targets set below during the 60 s run.
  app->world.scheduler().cancelCalls(gm(), "changingcurves");
  gm().horvalue = 4.0f;
  gm().vervalue = -3.0f;
  const float before = bendOf(*gm().horizxontalslider, kHorizontalBendRange);
  frames(1);
  const float after = bendOf(*gm().horizxontalslider, kHorizontalBendRange);
  // With a bend of 0 and a target of 4 the road moves at 0.4 per second, and more slowly as the
  // gap closes.
  EXPECT_NEAR(after - before, (4.0f - before) * kFrame / 10.0f, 1e-4f);
  // The gap shrinks by a factor of about e every ten seconds. After 60 s some 0.25% is left, so a
  // gap of 4 is down to about 0.01, inside the tolerance.
  seconds(60.0f);
  EXPECT_NEAR(bendOf(*gm().horizxontalslider, kHorizontalBendRange), 4.0f, 0.02f);
  EXPECT_NEAR(bendOf(*gm().verticalslider, kVerticalBendRange), -3.0f, 0.02f);
  EXPECT_TRUE(app->render.bendEnabled);
}

TEST_F(RaceSetup, TheHudOffersTheLevelSkipOnlyOnALevel) {
  for (int mode : {kTime, kFuel, kFree}) {
    app.reset();
    // Free mode has no levels, so it is started with level 0.
    startRace(mode, mode == kFree ? 0 : 3);
    startDriving();
    const GameObject* skip = app->world.find("SkipButton");
    EXPECT_EQ(skip != nullptr, mode != kFree) << mode;
    EXPECT_TRUE(shown(gm().Gameplay_panel)) << mode;
  }
}

}  // namespace
}  // namespace rf::test
