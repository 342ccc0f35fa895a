/*
 * Steps a running race frame by frame and checks what changes while it goes on: the countdown and
 * its display, the limits of a level, fuel drain, crashes and lives, and the best distance. A test
 * picks mode and level through startRace and, where it needs a moving car, gets past the start
 * panel and cut-scene with startDriving. It then sets a live value, such as the clock or the fuel
 * bar, just short of its limit and runs a few frames over it. The clock's fields are static and
 * outlive an app, so resetting the app does not clear them.
 */
#include "game/state/PrefKeys.hpp"
#include "tests/game/race/RaceFixture.hpp"

namespace rf::test {
namespace {

using RaceLoop = RaceFixture;

TEST_F(RaceLoop, TimeOfferOpensInTheFrameTheClockRunsOut) {
  startRace(keys::TimeMode, 1);
  startDriving();
  app->prefs->setInt("coins", 4321);
  // Two frames leave about one frame less a millisecond, still above zero, and the third ends near
  // -0.001. The millisecond keeps float rounding from leaving the clock a hair above zero in that
  // third frame.
  Nib_Timer::Count = 3 * kFrame - 0.001f;
  frames(2);
  EXPECT_FALSE(shown(gm().timerewardedpanel));
  EXPECT_GT(Nib_Timer::Count, 0.0f);
  frames(1);
  EXPECT_LE(Nib_Timer::Count, 0.0f);
  EXPECT_TRUE(shown(gm().timerewardedpanel));
  EXPECT_FALSE(shown(gm().Gameplay_panel));
  EXPECT_EQ(app->world.timeScale(), 0.0f);
  EXPECT_FALSE(GameManagerGP::gamestarted);
  EXPECT_TRUE(gm().showonce);
  ASSERT_FALSE(gm().totalcashavailable.empty());
  for (auto& text : gm().totalcashavailable) EXPECT_EQ(text->text, "4321");
  EXPECT_EQ(gm().temppos, player().position());
}

// The clock is static: the last race's time-out must not end the next race at once.
TEST_F(RaceLoop, CountdownStartsAfreshBeforeTheFirstCheck) {
  makeApp();
  // Sets up the state of a race that timed out: below zero and still counting. The start of the
  // race has to refill the clock before anything compares it with zero, or the offer opens in the
  // first frame.
  Nib_Timer::Count = -3.0f;
  Nib_Timer::startcountdown = true;
  startRace(keys::TimeMode, 1);
  EXPECT_FALSE(shown(gm().timerewardedpanel));
  EXPECT_FALSE(gm().showonce);
  // Level 1 allows 105 s; the tolerance covers the frame startRace has already run.
  EXPECT_NEAR(Nib_Timer::Count, 105.0f, 0.1f);
  EXPECT_TRUE(Nib_Timer::startcountdown);
}

TEST_F(RaceLoop, ClockNeverRunsOutsideTimeMode) {
  for (int mode : {keys::FuelMode, keys::FreeMode}) {
    app.reset();
    makeApp();
    // A count below zero would open the time offer on the first check, so the closed panel shows
    // that neither the countdown nor its check acts in these modes.
    Nib_Timer::Count = -1.0f;
    startRace(mode, 1);
    frames(3);
    EXPECT_FALSE(Nib_Timer::startcountdown);
    EXPECT_FALSE(shown(gm().timerewardedpanel));
  }
}

// Fractions are cut, not rounded: 75.4 s is one minute and 15 s, and 9.9 s shows as 0:09. Seconds
// take two digits, minutes just as many as they need.
TEST_F(RaceLoop, ClockShowsMinutesAndSeconds) {
  startRace(keys::TimeMode, 1);
  startDriving();
  const struct {
    float count;
    const char* shows;
  } cases[] = {{75.4f, "1:15"}, {9.9f, "0:09"}, {0.5f, "0:00"}};
  auto* clock = gm().timerobject->get<Nib_Timer>();
  for (const auto& c : cases) {
    // The step below uses up the extra frame, which leaves the clock at about c.count.
    Nib_Timer::Count = c.count + kFrame;
    frames(1);
    EXPECT_EQ(clock->timer->text, c.shows) << c.count;
  }
}

TEST_F(RaceLoop, LevelOutsideOneToThirtyUsesTheNearestLevelsLimits) {
  const struct {
    int level;
    float time;
    float fuel;
  } cases[] = {{0, 105, 0.00021f}, {-4, 105, 0.00021f}, {31, 245, 0.000182f}, {5000, 245, 0.000182f}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.level);
    app.reset();
    startRace(keys::TimeMode, c.level);
    EXPECT_NEAR(Nib_Timer::Count, c.time, 0.1f);
    app.reset();
    startRace(keys::FuelMode, c.level);
    seconds(1.05f);
    gm().Gameplay_Buttons("start");
    const float before = gm().fuelslider->fillAmount();
    // Drain is measured per physics step of 0.02 s. Two seconds hold about 100 steps, so a full
    // bar loses about 0.021 at 0.00021 a step. Taking the step count from physicsTime keeps a step
    // more or less at the edges from skewing the rate.
    const double physics = app->world.time().physicsTime;
    seconds(2.0f);
    const double steps = (app->world.time().physicsTime - physics) / 0.02;
    // The two expected rates lie about 13% apart, so a 5% tolerance still tells them from each
    // other.
    EXPECT_NEAR((before - gm().fuelslider->fillAmount()) / steps, c.fuel, c.fuel * 0.05);
  }
}

TEST_F(RaceLoop, FuelDrainsDuringTheCutSceneAndOpensTheFuelOffer) {
  startRace(keys::FuelMode, 30);
  seconds(1.05f);
  gm().Gameplay_Buttons("start");
  seconds(5.0f);
  EXPECT_LT(gm().fuelslider->fillAmount(), 1.0f);
  EXPECT_TRUE(shown(gm().startingCutscene));
  // Less than one step's drain at level 30 (0.000182), so the next physics step empties the bar.
  gm().fuelslider->setFillAmount(0.0001f);
  frames(2);
  EXPECT_TRUE(shown(gm().fuelrewardedpanel));
  EXPECT_EQ(app->world.timeScale(), 0.0f);
}

TEST_F(RaceLoop, LifeOfferOpensOneAndAHalfSecondsAfterTheFourthCrash) {
  startRace(keys::TimeMode, 1);
  startDriving();
  // Has to come after startDriving, which raises the count to 1000.
  gm().reviveChances = 4;
  for (int i = 0; i < 4; ++i) gm().onCrashwithTraffic();
  EXPECT_EQ(gm().reviveText->text, "0 of 4");
  frames(1);
  EXPECT_TRUE(gm().showonce);
  // The offer is due 1.5 s after the frame above: at 1.0 s and 1.45 s it is still closed, at 1.55
  // s it is open.
  seconds(1.0f);
  gm().onCrashwithTraffic();  // still driving while the offer is pending
  EXPECT_EQ(gm().reviveChances, -1);
  EXPECT_EQ(gm().reviveText->text, "-1 of 4");
  EXPECT_FALSE(shown(gm().damagerewardedpanel));
  EXPECT_EQ(app->world.timeScale(), 1.0f);
  seconds(0.45f);
  EXPECT_FALSE(shown(gm().damagerewardedpanel));
  seconds(0.1f);
  EXPECT_TRUE(shown(gm().damagerewardedpanel));
  EXPECT_EQ(app->world.timeScale(), 0.0f);
  // The video continue adds four to whatever the count is.
  gm().givelifereward();
  EXPECT_EQ(gm().reviveChances, 3);
  EXPECT_EQ(gm().reviveText->text, "3 of 4");
  EXPECT_EQ(gm().healthbar->fillAmount(), 1.0f);
}

TEST_F(RaceLoop, LifeOfferFromNoLivesRestoresFour) {
  startRace(keys::FreeMode, 0);
  startDriving();
  gm().reviveChances = 1;
  gm().healthbar->setFillAmount(0.25f);
  gm().onCrashwithTraffic();
  seconds(1.6f);
  ASSERT_TRUE(shown(gm().damagerewardedpanel));
  // An input left over from before the offer, which the reward has to set back to zero.
  move().playerInput = 3.0f;
  gm().givelifereward();
  EXPECT_EQ(gm().reviveText->text, "4 of 4");
  EXPECT_EQ(gm().healthbar->fillAmount(), 1.0f);
  EXPECT_EQ(move().playerInput, 0.0f);
  EXPECT_EQ(count("Life_reward_availed"), 1);
}

TEST_F(RaceLoop, FreeModeKeepsTheBestDistance) {
  makeApp();
  app->prefs->setInt("bestscore", 500);
  startRace(keys::FreeMode, 0);
  player().setPosition({0, 0, 100});
  frames(1);
  EXPECT_EQ(gm().bestDistance->text, "500");
  EXPECT_EQ(app->prefs->getInt("bestscore", 0), 500);
  player().setPosition({0, 0, 600.6f});
  frames(1);
  // The text rounds while the stored record is cut to a whole number: 600.6 shows 601 and stores
  // 600. At 700.2 both give 700.
  EXPECT_EQ(gm().bestDistance->text, "601");
  EXPECT_EQ(app->prefs->getInt("bestscore", 0), 600);
  player().setPosition({0, 0, 700.2f});
  frames(1);
  EXPECT_EQ(gm().bestDistance->text, "700");
  EXPECT_EQ(app->prefs->getInt("bestscore", 0), 700);

  // The next race shows the record until it is beaten.
  app->world.loadSceneNow("GPC");
  // The app is kept, so the record reaches the new scene through the preferences.
  frames(1);
  EXPECT_EQ(gm().bestDistance->text, "700");
}

}  // namespace
}  // namespace rf::test
