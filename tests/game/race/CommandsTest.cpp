// The race pages' commands: pause, next, restart, the pending time stops they
// drop, and the level skip.
#include "tests/game/race/EndFixture.hpp"

namespace rf::test {
namespace {

using Commands = EndFixture;

// The clock counts down, so 1.9 s of running time lowers it by 1.9. The next 0.15 s passes the 2 s
// mark, after which clock and game time must not change at all, hence the exact comparisons.
TEST_F(Commands, PauseKeepsTimeRunningForTwoSecondsThenFreezesIt) {
  drive(kTime, 2);
  ASSERT_TRUE(click(gm().Gameplay_panel, "PauseButton"));
  EXPECT_TRUE(shown(gm().Pause_panel));
  EXPECT_FALSE(shown(gm().Gameplay_panel));
  EXPECT_FALSE(shown(gm().audiosources));
  EXPECT_FALSE(GameManagerGP::gamestarted);
  const float clock0 = Nib_Timer::Count;
  seconds(1.9f);
  EXPECT_NEAR(Nib_Timer::Count, clock0 - 1.9f, 0.05f);  // time runs on for 2 s
  EXPECT_EQ(app->world.timeScale(), 1.0f);
  seconds(0.15f);
  EXPECT_EQ(app->world.timeScale(), 0.0f);
  const float clock1 = Nib_Timer::Count;
  const double gameTime = app->world.time().gameTime;
  seconds(2.0f);
  EXPECT_EQ(Nib_Timer::Count, clock1);
  EXPECT_EQ(app->world.time().gameTime, gameTime);
  ASSERT_TRUE(click(gm().Pause_panel, "ResumeButton"));
  EXPECT_TRUE(GameManagerGP::gamestarted);
  EXPECT_TRUE(shown(gm().Gameplay_panel));
  EXPECT_TRUE(shown(gm().audiosources));
  EXPECT_EQ(app->world.timeScale(), 1.0f);
}

TEST_F(Commands, NextStartsTheFollowingLevelWithTheSameSelection) {
  makeApp();
  // Unlocks the second car, which the race below selects with its last argument.
  app->prefs->setInt("unlock1", 1);
  startRace(kFuel, 9, 2, 1);
  startDriving();
  gm().LevelClearedfn();
  seconds(4.55f);
  ASSERT_TRUE(click(gm().Levelcomplete_panel, "NextButton"));
  EXPECT_TRUE(shown(gm().LoadingPanel));
  // Refers to the old scene's manager. gm() would find the new one after the change, so just this
  // reference can tell when the old scene went: after 0.9 s it is alive, after 1.1 s it is gone.
  const Ref<GameManagerGP> before(gm());
  seconds(0.9f);
  EXPECT_TRUE(before);
  seconds(0.2f);
  EXPECT_FALSE(before);
  ASSERT_EQ(app->world.sceneName(), "GPC");
  EXPECT_EQ(Mainmenu::lvlnumber, 10);
  EXPECT_EQ(pref("Mode"), kFuel);
  EXPECT_EQ(pref("Env"), 2);
  EXPECT_EQ(gm().Player_car.get(), gm().players[1].get());
  EXPECT_EQ(gm().instantiateFinalpoint->transform().position().z, 30000.0f);
  // One event from each of the two race starts, since the mode and the environment carry over.
  EXPECT_EQ(count("fuel_city_selected"), 2);
}

TEST_F(Commands, NextOnTheLastLevelOpensTheMenu) {
  for (int level : {30, 31}) {
    SCOPED_TRACE(level);
    // Dropping the app gives each pass a fresh one, so the level reached in the first cannot
    // affect the second.
    app.reset();
    drive(kTime, level);
    gm().Gameplay_Buttons("next");
    seconds(1.1f);
    EXPECT_EQ(app->world.sceneName(), "MainMenu");
    EXPECT_EQ(Mainmenu::lvlnumber, 30) << "a level past the last one races as the last";
    EXPECT_EQ(app->world.timeScale(), 1.0f);
  }
}

// Pressing again while the cover shows (a double click, a held key) changes the scene once.
TEST_F(Commands, RepeatedSceneChangeCommandsCountOnce) {
  const struct {
    const char* first;
    const char* then;
    const char* scene;
    int level;
  } cases[] = {{"next", "next", "GPC", 8},
               {"next", "home", "GPC", 8},
               {"home", "next", "MainMenu", 7},
               {"restart", "next", "GPC", 7}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.first) + " then " + c.then);
    app.reset();
    drive(kTime, 7);
    finish();
    gm().Gameplay_Buttons(c.first);
    // The second command falls in the middle of the first one's 1 s delay. At 1.1 s the first is
    // due and a separate second one would not be, so scene and level show which command won: next
    // twice from 7 gives 8, not 9.
    seconds(0.5f);
    gm().Gameplay_Buttons(c.then);
    seconds(0.6f);
    EXPECT_EQ(app->world.sceneName(), c.scene);
    EXPECT_EQ(Mainmenu::lvlnumber, c.level);
  }
}

// A skip granted while another scene change is on its way still leads to the level grid.
TEST_F(Commands, SkipRewardOverridesAPendingRestart) {
  drive(kTime, 7);
  const Ref<GameManagerGP> race(gm());
  gm().Gameplay_Buttons("restart");
  seconds(0.5f);
  gm().GiveskipLevelReward();
  seconds(0.6f);
  // 1.1 s after the restart command the old race is still there, so its scene change was dropped.
  // The skip has its own 1 s delay, which ends during the next half second.
  EXPECT_TRUE(race);  // the restart no longer comes
  seconds(0.5f);
  EXPECT_EQ(app->world.sceneName(), "MainMenu");
  EXPECT_EQ(pref("levelstime"), 7);
}

TEST_F(Commands, RestartOnTheFailedPageStartsTheSameRaceAfresh) {
  for (int mode : {kTime, kFuel}) {
    SCOPED_TRACE(mode);
    app.reset();
    drive(mode, 6);
    // Lives, coins, close calls, clock and fuel are all moved away from their starting values, so
    // each check after the restart can fail if that value is carried over.
    gm().reviveChances = 1;
    gm().onCrashwithTraffic();
    gm().coinreward = 350;
    wheels().closeCalls = 120;
    Nib_Timer::Count = 3.0f;
    gm().fuelslider->setFillAmount(0.2f);
    seconds(1.6f);
    ASSERT_TRUE(shown(gm().damagerewardedpanel));
    ASSERT_TRUE(click(gm().damagerewardedpanel, "GiveUpButton"));
    ASSERT_TRUE(shown(gm().Levelfail_panel));
    // Waits until time has stopped, so the restart must also get time moving for its own delay to
    // pass.
    seconds(2.5f);  // the failed page stands still
    ASSERT_EQ(app->world.timeScale(), 0.0f);
    ASSERT_TRUE(click(gm().Levelfail_panel, "RestartButton"));
    seconds(1.1f);
    EXPECT_EQ(Mainmenu::lvlnumber, 6);
    EXPECT_EQ(gm().reviveChances, 4);
    EXPECT_EQ(gm().reviveText->text, "4 of 4");
    EXPECT_EQ(gm().coinreward, 0);
    EXPECT_EQ(wheels().closeCalls, 0);
    EXPECT_FALSE(gm().isGameover);
    EXPECT_FALSE(shown(gm().Levelfail_panel));
    if (mode == kTime) {
      // The restart takes about 1 s of the 1.1 s waited, so the new clock has barely moved from
      // 150. The fuel check has a small tolerance for the same reason.
      EXPECT_NEAR(Nib_Timer::Count, 150.0f, 0.5f);
    } else {
      EXPECT_NEAR(gm().fuelslider->fillAmount(), 1.0f, 0.01f);
    }
    seconds(1.0f);
    EXPECT_TRUE(shown(gm().objectivepanel));  // the start panel again
  }
}

// An end page's stop is dropped by the command that leaves it, or the scene
// change's own delay would stand still and the page would never leave.
TEST_F(Commands, LeavingAnEndPageDropsItsPendingTimeStop) {
  const struct {
    const char* button;
    const char* scene;
  } cases[] = {{"NextButton", "GPC"}, {"RestartButton", "GPC"}, {"HomeButton", "MainMenu"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.button);
    app.reset();
    drive(kTime, 7);
    finish();
    seconds(1.5f);  // the page's stop is 0.5 s away, the scene change 1 s
    // Becoming empty proves that the scene was really replaced; for the two buttons that lead to
    // GPC the scene name alone could not show it.
    const Ref<GameManagerGP> before(gm());
    ASSERT_TRUE(click(gm().Levelcomplete_panel, c.button));
    seconds(1.1f);
    EXPECT_FALSE(before);
    EXPECT_EQ(app->world.sceneName(), c.scene);
    EXPECT_EQ(app->world.timeScale(), 1.0f);
  }
}

// The rating page's stop holds on into the complete page that follows it.
TEST_F(Commands, RatingPageStopCarriesOverToTheCompletePage) {
  drive(kTime, 5);
  finish();
  gm().Gameplay_Buttons("maybelater");
  seconds(2.1f);
  EXPECT_EQ(app->world.timeScale(), 0.0f);
  // Time is already frozen here, so leaving has to work from a standstill and not just before the
  // stop arrives.
  gm().Gameplay_Buttons("home");
  seconds(1.1f);
  EXPECT_EQ(app->world.sceneName(), "MainMenu");
}

TEST_F(Commands, PendingStopIsDroppedByResume) {
  drive(kTime, 2);
  gm().Gameplay_Buttons("pause");
  seconds(1.0f);
  gm().Gameplay_Buttons("resume");
  // The first stop was 1 s away when the race resumed; 5 s of running shows that it was cancelled
  // and not merely postponed.
  seconds(5.0f);
  EXPECT_EQ(app->world.timeScale(), 1.0f);
  EXPECT_TRUE(GameManagerGP::gamestarted);
  // A second pause schedules its own stop again.
  gm().Gameplay_Buttons("pause");
  seconds(2.05f);
  EXPECT_EQ(app->world.timeScale(), 0.0f);
}

TEST_F(Commands, SkipFromTimeLevelTwelveOpensTheNextLevel) {
  makeApp();
  // One short of the level being skipped, so the stored progress has to rise from 11 to 12.
  app->prefs->setInt("levelstime", 11);
  app->prefs->setInt("coins", 150000);  // above the menu's top-up, so the menu leaves it
  drive(kTime, 12);
  ASSERT_TRUE(click(gm().Gameplay_panel, "SkipButton"));
  EXPECT_TRUE(shown(gm().skiplevelpanel));
  EXPECT_EQ(app->world.timeScale(), 0.0f);
  const size_t eventsBefore = events().size();
  ASSERT_TRUE(click(gm().skiplevelpanel, "VideoButton"));
  EXPECT_TRUE(GameManagerGP::iswvforskiplvlreward);
  EXPECT_EQ(events().size(), eventsBefore);  // asking sends nothing
  // The reward arrives with the next frame, not inside the click, which is why the request flag is
  // still set above and cleared below.
  frames(1);
  EXPECT_FALSE(GameManagerGP::iswvforskiplvlreward);
  EXPECT_EQ(pref("levelstime"), 12);
  EXPECT_EQ(pref("nextToLevel"), 1);
  EXPECT_EQ(app->world.timeScale(), 1.0f);
  EXPECT_TRUE(shown(gm().LoadingPanel));
  EXPECT_FALSE(shown(gm().Gameplay_panel));
  EXPECT_FALSE(shown(gm().skiplevelpanel));
  EXPECT_EQ(count("Level_skipped_from_GP"), 1);
  // Read after the skip was granted but before the menu loads, so it covers the scene change.
  const int before = coins();
  seconds(1.1f);
  EXPECT_EQ(app->world.sceneName(), "MainMenu");
  EXPECT_EQ(coins(), before);  // a skip pays nothing
}

TEST_F(Commands, SkipOfferFromTheFailedPageCanBeDeclinedOrTaken) {
  makeApp();
  // Progress starts two short of level 4. The skip must store the level number itself: adding one
  // would give 3.
  app->prefs->setInt("levelsfuel", 2);
  drive(kFuel, 4);
  gm().fuelfinishedfunc();
  // Declining the fuel offer leads to the failed page and schedules the stop that is checked after
  // the detour through the skip panel.
  gm().canceltimenfuelreward();
  ASSERT_TRUE(click(gm().Levelfail_panel, "SkipButton"));
  EXPECT_TRUE(shown(gm().skiplevelpanel));
  EXPECT_EQ(app->world.timeScale(), 0.0f);
  ASSERT_TRUE(click(gm().skiplevelpanel, "BackButton"));
  EXPECT_FALSE(shown(gm().skiplevelpanel));
  EXPECT_TRUE(shown(gm().Levelfail_panel));
  EXPECT_EQ(app->world.timeScale(), 1.0f);
  seconds(2.1f);
  EXPECT_EQ(app->world.timeScale(), 0.0f);  // giving up's stop still comes

  // This time the panel is opened from a stopped page, so the accepted skip must also let time run
  // for its scene change.
  ASSERT_TRUE(click(gm().Levelfail_panel, "SkipButton"));
  ASSERT_TRUE(click(gm().skiplevelpanel, "VideoButton"));
  frames(1);
  EXPECT_FALSE(shown(gm().Levelfail_panel));
  EXPECT_EQ(pref("levelsfuel"), 4);
  seconds(1.1f);
  EXPECT_EQ(app->world.sceneName(), "MainMenu");
}

// Progress stays at 29 after skipping level 30, yet nextToLevel is still set, so the two are
// stored independently.
TEST_F(Commands, SkippingTheLastLevelStoresNoProgress) {
  makeApp();
  app->prefs->setInt("levelstime", 29);
  drive(kTime, 30);
  gm().GiveskipLevelReward();
  EXPECT_EQ(pref("levelstime"), 29);
  EXPECT_EQ(pref("nextToLevel"), 1);
}

// One earned reward grants every request that is waiting, double reward first.
TEST_F(Commands, OneRewardServesDoubleRewardThenSkip) {
  drive(kTime, 7);
  finish();
  // A closed ad earns nothing and leaves the double-reward request waiting, so the reward earned
  // for the skip finds two requests to grant.
  app->ads.mode = AdSimulation::Mode::Closed;
  gm().Gameplay_Buttons("wvdoublereward");
  frames(1);
  app->ads.mode = AdSimulation::Mode::Earned;
  // Read before the second request, because the grant pays this total out; the check below expects
  // it exactly once.
  const int total = gm().totalrewarded, before = coins();
  gm().Gameplay_Buttons("wvskiplvl");
  frames(1);
  EXPECT_FALSE(GameManagerGP::iswvfordoublereward);
  EXPECT_FALSE(GameManagerGP::iswvforskiplvlreward);
  EXPECT_EQ(coins(), before + total);
  EXPECT_TRUE(eventBefore("Double_reward_availed", "Level_skipped_from_GP"));
  EXPECT_EQ(pref("nextToLevel"), 1);
}

}  // namespace
}  // namespace rf::test
