/*
 * Stops a race at the time offer, then takes the ways out of it (coins, a video, giving up), along
 * with the pauses and scene changes that may follow. Commands go straight to the game manager, and
 * the checks read its panels, the coins, the static race flags, the world's time scale and the
 * events sent. Loops over cases drop the app and start a new race, so anything set through app,
 * such as the coins, has to come after the race has started.
 */
#include "game/state/PrefKeys.hpp"
#include "tests/game/race/RaceFixture.hpp"

namespace rf::test {
namespace {

class Continue : public RaceFixture {
 protected:
  // A time-mode race stopped behind the time offer.
  void runOutOfTime() {
    startRace(keys::TimeMode, 1);
    startDriving();
    // Less than one frame is left on the clock, so the single frame below runs it out.
    Nib_Timer::Count = 0.001f;
    frames(1);
    // A failed ASSERT returns from this helper only; the calling test would carry on.
    ASSERT_TRUE(shown(gm().timerewardedpanel));
  }
};

TEST_F(Continue, CoinContinueNeedsMoreThanAThousandCoins) {
  // The price is 1000 but the balance must exceed it: 1000 is refused and stays 1000, while 1001
  // pays and leaves 1.
  const struct {
    int coins;
    bool continues;
    int left;
  } cases[] = {{1000, false, 1000}, {1001, true, 1}, {999, false, 999}, {5000, true, 4000}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.coins);
    app.reset();
    runOutOfTime();
    app->prefs->setInt("coins", c.coins);
    const Vec3 stoppedAt = gm().temppos;
    // The car is moved away first, or the later check that paying puts it back at temppos would
    // pass without any move.
    player().setPosition(stoppedAt + Vec3(3, 0, 50));
    gm().usecashtosave();
    EXPECT_EQ(coins(), c.left);
    EXPECT_EQ(shown(gm().timerewardedpanel), !c.continues);
    EXPECT_EQ(shown(gm().Gameplay_panel), c.continues);
    EXPECT_EQ(app->world.timeScale(), c.continues ? 1.0f : 0.0f);
    EXPECT_EQ(GameManagerGP::gamestarted, c.continues);
    if (c.continues) {
      EXPECT_EQ(player().position(), stoppedAt);
      EXPECT_EQ(Nib_Timer::Count, 20.0f);
      EXPECT_FALSE(gm().showonce);
    }
  }
  EXPECT_EQ(count("Time_reward_availed"), 0);  // paying sends no event
}

// 5000 coins would cover the price, so only the absent offer can be what stops the payment.
TEST_F(Continue, PayingWithNoOfferOnScreenTakesNothing) {
  startRace(keys::TimeMode, 1);
  startDriving();
  app->prefs->setInt("coins", 5000);
  gm().usecashtosave();
  EXPECT_EQ(coins(), 5000);
}

TEST_F(Continue, TimeVideoContinueRestartsTheClockAtTwentySeconds) {
  runOutOfTime();
  gm().Gameplay_Buttons("wvgivetime");
  EXPECT_TRUE(GameManagerGP::iswvforfinishedtime);
  EXPECT_TRUE(shown(gm().timerewardedpanel));  // asking returns at once; the reward comes later
  untilServed(GameManagerGP::iswvforfinishedtime);
  EXPECT_FALSE(GameManagerGP::iswvforfinishedtime);
  EXPECT_FALSE(shown(gm().timerewardedpanel));
  EXPECT_TRUE(shown(gm().Gameplay_panel));
  EXPECT_EQ(app->world.timeScale(), 1.0f);
  // The clock holds exactly 20 until a frame runs; after one frame it is just below 20 and the
  // text, which drops the fraction, reads 0:19.
  EXPECT_EQ(Nib_Timer::Count, 20.0f);
  frames(1);
  EXPECT_EQ(gm().timerobject->get<Nib_Timer>()->timer->text, "0:19");
  EXPECT_FALSE(shown(gm().timerewardedpanel));
  const auto& e = events();
  const auto asked = std::find(e.begin(), e.end(), "watch_videoad_for_time");
  const auto granted = std::find(e.begin(), e.end(), "Time_reward_availed");
  // Both events must be present before their order is compared: a missing second event would be
  // end(), which any found position precedes.
  ASSERT_NE(asked, e.end());
  ASSERT_NE(granted, e.end());
  EXPECT_LT(asked, granted);
  EXPECT_EQ(count("Time_reward_availed"), 1);
}

TEST_F(Continue, VideoThatEndsWithoutRewardLeavesTheOfferAndTheFlag) {
  runOutOfTime();
  videos().script(LocalVideoService::Viewer::ClosesAtOnce);
  gm().Gameplay_Buttons("wvgivetime");
  seconds(videos().closeAfter + 0.5f);
  // The flag is still set after the video closes, so a set flag means asked and not yet rewarded,
  // not that a video is playing.
  EXPECT_TRUE(GameManagerGP::iswvforfinishedtime);
  EXPECT_TRUE(shown(gm().timerewardedpanel));
  EXPECT_EQ(app->world.timeScale(), 0.0f);
}

TEST_F(Continue, GivingUpPaysCoinAndNearMissCash) {
  runOutOfTime();
  app->prefs->setInt("coins", 100);
  gm().coinreward = 150;
  wheels().closeCalls = 230;
  gm().canceltimenfuelreward();
  // 100 held + 150 from coinreward + 230 from closeCalls = 480; the total on the failed page
  // leaves out the 100 and reads 380.
  EXPECT_EQ(coins(), 480);
  EXPECT_EQ(gm().totalrewardedfail, 380);
  EXPECT_EQ(gm().nearmissrewardonfail->text, "230");
  EXPECT_EQ(gm().coinrewardonfail->text, "150");
  EXPECT_EQ(gm().totalrewardfail->text, "380");
  EXPECT_TRUE(shown(gm().Levelfail_panel));
  EXPECT_FALSE(shown(gm().timerewardedpanel));
  EXPECT_TRUE(gm().isGameover);
  EXPECT_EQ(count("Failed_Level_1_time_mode"), 1);
  EXPECT_EQ(app->world.timeScale(), 1.0f);
  // 1.9 s and then 0.15 s more bracket the stop, which is due 2 s after giving up.
  seconds(1.9f);
  EXPECT_EQ(app->world.timeScale(), 1.0f);
  seconds(0.15f);
  EXPECT_EQ(app->world.timeScale(), 0.0f);  // the failed page then stands still
}

TEST_F(Continue, GivingUpOutsideAnOfferDoesNothing) {
  startRace(keys::TimeMode, 1);
  startDriving();
  // A non-zero reward makes a wrong payment visible in the coins.
  gm().coinreward = 150;
  const int before = coins();
  gm().canceltimenfuelreward();
  EXPECT_EQ(coins(), before);
  EXPECT_FALSE(gm().isGameover);
}

TEST_F(Continue, FailureEventNamesFollowTheMode) {
  const struct {
    int mode, level;
    const char* event;
  } cases[] = {{keys::FuelMode, 7, "Failed_Level_7_fuel_mode"},
               {keys::FreeMode, 0, "Failed_on_free_mode"},
               {keys::TimeMode, 12, "Failed_Level_12_time_mode"}};
  for (const auto& c : cases) {
    app.reset();
    startRace(c.mode, c.level);
    startDriving();
    // Giving up does nothing without an offer, so the life offer is opened first; it works in all
    // three modes.
    gm().lifefinishedfunc();
    gm().canceltimenfuelreward();
    EXPECT_EQ(count(c.event), 1) << c.event;
  }
}

// A pending time stop must never freeze what a later command resumes.
TEST_F(Continue, LaterResumeDropsThePendingTimeStop) {
  // The stop is due 2 s after the first command. The second comes at 1.5 s, and a scene change
  // takes 1 s more, to 2.5 s, so a stop left pending would fire at 2 s in the old scene.
  const struct {
    const char* first;
    const char* then;
    bool changesScene;
  } cases[] = {{"pause", "resume", false},
               {"giveup", "restart", true},
               {"giveup", "home", true},
               {"pause", "home", true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.first) + " then " + c.then);
    app.reset();
    runOutOfTime();
    // Leaves the offer opened by runOutOfTime, so that the first command starts from a running
    // race.
    gm().givetimereward();
    if (std::string(c.first) == "giveup") {
      // Opens the time offer again, because giving up is ignored without one.
      gm().timefinishedfunc();
      gm().canceltimenfuelreward();
    } else {
      gm().Gameplay_Buttons(c.first);
    }
    // Late enough that the pending stop would fire before a scene change's own delay ends.
    seconds(1.5f);
    ASSERT_EQ(app->world.timeScale(), 1.0f);
    // Kept to show whether the manager outlives the command: the reference tests false once its
    // scene is destroyed.
    const Ref<GameManagerGP> before(gm());
    gm().Gameplay_Buttons(c.then);
    seconds(1.5f);  // past the stop's 2 s and past the scene change's 1 s
    EXPECT_EQ(app->world.timeScale(), 1.0f);
    if (c.changesScene) {
      EXPECT_FALSE(before);  // the old scene is gone
      EXPECT_EQ(app->world.sceneName(), std::string(c.then) == "home" ? "MainMenu" : "GPC");
    } else {
      EXPECT_TRUE(GameManagerGP::gamestarted);
      EXPECT_TRUE(shown(gm().Gameplay_panel));
    }
  }
}

TEST_F(Continue, PauseStopsTimeAfterTwoSeconds) {
  startRace(keys::TimeMode, 1);
  startDriving();
  gm().Gameplay_Buttons("pause");
  EXPECT_TRUE(shown(gm().Pause_panel));
  EXPECT_FALSE(GameManagerGP::gamestarted);
  seconds(1.9f);
  EXPECT_EQ(app->world.timeScale(), 1.0f);
  seconds(0.15f);
  EXPECT_EQ(app->world.timeScale(), 0.0f);
  EXPECT_EQ(count("gameplay_pause_pressed"), 1);
}

TEST_F(Continue, UnknownCommandChangesNothing) {
  startRace(keys::TimeMode, 1);
  startDriving();
  // Commands are matched by exact case, so "Pause" is not "pause".
  gm().Gameplay_Buttons("Pause");
  gm().Gameplay_Buttons("");
  EXPECT_TRUE(GameManagerGP::gamestarted);
  EXPECT_FALSE(shown(gm().Pause_panel));
}

}  // namespace
}  // namespace rf::test
