// The end of a finished level: banner, rating page, complete page, payment,
// progress, the first car unlock and the double reward.
#include "game/player/MyPlayerScript.hpp"
#include "game/race/RatingStars.hpp"
#include "game/state/PrefKeys.hpp"
#include "tests/game/race/EndFixture.hpp"

namespace rf::test {
namespace {

using LevelEnd = EndFixture;

// Enter, or a gamepad's A, with nothing focused presses the first button of the
// page on top; while driving there is no page, and the HUD's buttons are not one.
TEST_F(LevelEnd, EachPagesFirstButtonIsWhatEnterPresses) {
  auto first = [&]() -> std::string {
    const auto page = app->ui.pageButtons();
    return page.empty() ? "" : page.front()->gameObject().name();
  };
  startRace(keys::TimeMode, 1);
  seconds(1.05f);
  EXPECT_EQ(first(), "StartButton");
  gm().Gameplay_Buttons("start");
  seconds(10.1f);
  EXPECT_EQ(first(), "");
  gm().Gameplay_Buttons("pause");
  frames(1);
  EXPECT_EQ(first(), "ResumeButton");
}

// Giving up shows the failed page; its level skip means nothing in free mode.
TEST_F(LevelEnd, TheFailedPageOffersTheSkipOnlyInTheLevelModes) {
  const struct {
    int mode, level;
    bool skip;
  } cases[] = {{keys::TimeMode, 2, true}, {keys::FuelMode, 3, true}, {keys::FreeMode, 0, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.mode);
    app.reset();
    makeApp();
    drive(c.mode, c.level);
    gm().reviveChances = 0;
    seconds(1.6f);
    ASSERT_TRUE(click(gm().damagerewardedpanel, "GiveUpButton"));
    ASSERT_TRUE(shown(gm().Levelfail_panel));
    Button* skip = findButton(gm().Levelfail_panel.get(), "SkipButton");
    ASSERT_NE(skip, nullptr);
    EXPECT_EQ(skip->gameObject().activeInScene(), c.skip);
  }
}

TEST_F(LevelEnd, FinishShowsTheBannerThenTheCompletePage) {
  drive(keys::TimeMode, 7);
  gm().LevelClearedfn();
  EXPECT_TRUE(shown(gm().Levelwin_congrats));
  EXPECT_FALSE(shown(gm().Gameplay_panel));
  EXPECT_FALSE(GameManagerGP::gamestarted);
  EXPECT_TRUE(gm().isGameComplete);
  EXPECT_TRUE(gm().showonce);
  EXPECT_FALSE(gm().Player_car->getInChildren<MyPlayerScript>(true)->enabled());
  EXPECT_FALSE(gm().Player_car->child(0)->child(1)->activeSelf());  // the nitro effect
  seconds(4.45f);
  EXPECT_TRUE(shown(gm().Levelwin_congrats));
  EXPECT_FALSE(shown(gm().Levelcomplete_panel));
  EXPECT_TRUE(shown(gm().audiosources));
  seconds(0.1f);
  EXPECT_FALSE(shown(gm().Levelwin_congrats));
  EXPECT_TRUE(shown(gm().Levelcomplete_panel));
  EXPECT_FALSE(shown(gm().rateuspanel));
  EXPECT_FALSE(shown(gm().audiosources));
  // The page stands still 2 s after it opened.
  seconds(1.9f);
  EXPECT_EQ(app->world.timeScale(), 1.0f);
  seconds(0.15f);
  EXPECT_EQ(app->world.timeScale(), 0.0f);
}

TEST_F(LevelEnd, LevelSevenPaysItsRewardWithTheRaceCash) {
  drive(keys::TimeMode, 7);
  app->prefs->setInt("coins", 1000);
  gm().coinreward = 100;
  wheels().closeCalls = 40;
  finish();
  ASSERT_TRUE(shown(gm().Levelcomplete_panel));
  const int reward = gm().lvlReward;
  EXPECT_GE(reward, 10400);
  EXPECT_LE(reward, 10599);
  EXPECT_EQ(gm().totalrewarded, reward + 140);
  EXPECT_EQ(coins(), 1000 + reward + 140);
  EXPECT_EQ(gm().levelRewardText->text, std::to_string(reward));
  EXPECT_EQ(gm().nearmissrewardoncomplete->text, "40");
  EXPECT_EQ(gm().coinrewardoncomplete->text, "100");
  EXPECT_EQ(gm().totalrewardcomplete->text, std::to_string(reward + 140));
  EXPECT_EQ(count("Completed_Level_7_time_mode"), 1);
}

// Every draw pays what it shows and stays in L x 1500 - 100 .. L x 1500 + 99.
TEST_F(LevelEnd, RewardDrawsStayInTheLevelsRange) {
  drive(keys::FuelMode, 7);
  int lowest = 1 << 30, highest = 0;
  for (int i = 0; i < 400; ++i) {
    const int before = coins();
    gm().LevelCompletedFun();
    lowest = std::min(lowest, gm().lvlReward);
    highest = std::max(highest, gm().lvlReward);
    ASSERT_EQ(coins(), before + gm().totalrewarded);
  }
  EXPECT_GE(lowest, 10400);
  EXPECT_LE(highest, 10599);
  EXPECT_LT(lowest, 10430);  // the draw spreads over the whole range
  EXPECT_GT(highest, 10570);
  EXPECT_EQ(count("Completed_Level_7_fuel_mode"), 400);
}

// A level number the grid does not hold (scripted) still pays a sane reward.
TEST_F(LevelEnd, StrayLevelNumbersPayWithinTheGridsRewards) {
  const struct {
    int level, low, high;
  } cases[] = {{0, 1400, 1599}, {-4, 1400, 1599}, {1000000, 44900, 45099}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.level);
    app.reset();
    drive(keys::TimeMode, 1);
    Mainmenu::lvlnumber = c.level;
    app->prefs->setInt("coins", 0);
    gm().LevelCompletedFun();
    EXPECT_GE(gm().lvlReward, c.low);
    EXPECT_LE(gm().lvlReward, c.high);
    EXPECT_EQ(coins(), gm().lvlReward);
    EXPECT_EQ(pref("levelstime"), 0);
  }
}

TEST_F(LevelEnd, ProgressOpensTheNextLevelOnlyForward) {
  const struct {
    int mode, level, storedTime, storedFuel, time, fuel;
  } cases[] = {
      {keys::TimeMode, 7, 6, 3, 7, 3},     // the newest level: L + 1 opens
      {keys::TimeMode, 7, 7, 3, 7, 3},     // replayed as the newest: unchanged
      {keys::TimeMode, 4, 10, 3, 10, 3},   // an earlier level leaves the progress
      {keys::TimeMode, 30, 29, 3, 29, 3},  // the last level opens nothing
      {keys::FuelMode, 12, 5, 11, 5, 12}, {keys::FuelMode, 30, 5, 29, 5, 29},
      {keys::FreeMode, 0, 5, 5, 5, 5},     // free mode has no progress
      {keys::TimeMode, 31, 29, 3, 29, 3},  // a level past the grid never stores 31
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "mode " << c.mode << " level " << c.level);
    app.reset();
    makeApp();
    app->prefs->setInt("levelstime", c.storedTime);
    app->prefs->setInt("levelsfuel", c.storedFuel);
    drive(c.mode, c.level);
    const int before = coins();
    gm().LevelCompletedFun();
    EXPECT_EQ(pref("levelstime"), c.time);
    EXPECT_EQ(pref("levelsfuel"), c.fuel);
    EXPECT_GT(coins(), before);  // the reward is paid whatever the progress
  }
}

TEST_F(LevelEnd, LevelThirtyInTimeModePaysAndKeepsTheProgress) {
  makeApp();
  app->prefs->setInt("levelstime", 29);
  drive(keys::TimeMode, 30);
  app->prefs->setInt("coins", 0);
  finish();
  gm().Gameplay_Buttons("maybelater");  // level 30 rates first
  EXPECT_GE(gm().lvlReward, 44900);
  EXPECT_LE(gm().lvlReward, 45099);
  EXPECT_EQ(coins(), gm().totalrewarded);
  EXPECT_EQ(pref("levelstime"), 29);
}

// Level 30 is a fifth level too: rating first, then the complete page.
TEST_F(LevelEnd, RatingPageComesOnEveryFifthLevel) {
  for (int level : {5, 10, 30, 6, 29}) {
    SCOPED_TRACE(level);
    app.reset();
    drive(keys::TimeMode, level);
    finish();
    const bool rating = level % 5 == 0;
    EXPECT_EQ(shown(gm().rateuspanel), rating);
    EXPECT_EQ(shown(gm().Levelcomplete_panel), !rating);
    EXPECT_FALSE(shown(gm().Levelwin_congrats));
  }
}

TEST_F(LevelEnd, RatingPageStarsPickTheButton) {
  drive(keys::TimeMode, 5);
  const int before = coins();
  finish();
  ASSERT_TRUE(shown(gm().rateuspanel));
  EXPECT_EQ(gm().rateusStars->fillAmount(), 0.0f);
  EXPECT_FALSE(shown(gm().dummyrate));
  EXPECT_FALSE(shown(gm().rateusbtn));
  EXPECT_EQ(coins(), before);  // nothing is paid before the complete page
  seconds(2.05f);
  EXPECT_EQ(app->world.timeScale(), 0.0f);

  const struct {
    const char* word;
    float fill;
    bool dummy, rate;
  } cases[] = {
      {"threestar", 0.6f, true, false}, {"fivestar", 1.0f, false, true}, {"onestar", 0.2f, true, false},
      {"fourstar", 0.8f, false, true},  {"twostar", 0.4f, true, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.word);
    gm().Gameplay_Buttons(c.word);
    EXPECT_FLOAT_EQ(gm().rateusStars->fillAmount(), c.fill);
    EXPECT_EQ(shown(gm().dummyrate), c.dummy);
    EXPECT_EQ(shown(gm().rateusbtn), c.rate);
    EXPECT_TRUE(shown(gm().rateuspanel));
  }
  EXPECT_TRUE(platform().urls.empty());
}

TEST_F(LevelEnd, RatingPageButtonsWorkAndTheRowLightsTheStars) {
  drive(keys::TimeMode, 5);
  finish();
  ASSERT_TRUE(click(gm().rateuspanel, "ThreeStar"));
  frames(1);
  EXPECT_FLOAT_EQ(gm().rateusStars->fillAmount(), 0.6f);
  auto* row = gm().rateusStars->gameObject().get<RatingStars>();
  ASSERT_EQ(row->stars.size(), 5u);
  for (size_t i = 0; i < 5; ++i) EXPECT_EQ(row->stars[i]->color, i < 3 ? row->lit : row->unlit) << i;
  EXPECT_TRUE(click(gm().rateuspanel, "DummyRateButton"));  // sends the rating no further
  EXPECT_TRUE(shown(gm().Levelcomplete_panel));
  EXPECT_FALSE(shown(gm().rateuspanel));
  EXPECT_TRUE(platform().urls.empty());
}

TEST_F(LevelEnd, GoToRateOpensTheStorePageAndTheCompletePage) {
  drive(keys::TimeMode, 5);
  finish();
  const int before = coins();
  ASSERT_TRUE(click(gm().rateuspanel, "FiveStar"));
  ASSERT_TRUE(click(gm().rateuspanel, "RateUsButton"));
  ASSERT_EQ(platform().urls.size(), 1u);
  const std::string& url = platform().urls[0];
  EXPECT_NE(url.find("/store/apps/details?"), std::string::npos) << url;
  EXPECT_NE(url.find("id="), std::string::npos) << url;
  EXPECT_TRUE(shown(gm().Levelcomplete_panel));
  EXPECT_FALSE(shown(gm().rateuspanel));
  EXPECT_EQ(coins(), before + gm().totalrewarded);
  EXPECT_EQ(count("Completed_Level_5_time_mode"), 1);
}

TEST_F(LevelEnd, MaybeLaterGoesOnToTheCompletePage) {
  drive(keys::FuelMode, 10);
  finish();
  seconds(2.1f);
  ASSERT_TRUE(click(gm().rateuspanel, "MaybeLaterButton"));
  EXPECT_TRUE(shown(gm().Levelcomplete_panel));
  EXPECT_FALSE(shown(gm().rateuspanel));
  EXPECT_TRUE(platform().urls.empty());
  EXPECT_EQ(count("Completed_Level_10_fuel_mode"), 1);
}

TEST_F(LevelEnd, FirstCompletionOfLevelThreeUnlocksCarOne) {
  drive(keys::TimeMode, 3);
  finish();
  EXPECT_EQ(pref("unlock1"), 1);
  EXPECT_EQ(Mainmenu::OnDisplayCar, 1);
  EXPECT_TRUE(shown(gm().completePopUp));
  EXPECT_TRUE(shown(gm().Levelcomplete_panel));
  seconds(3.0f);
  EXPECT_EQ(app->world.timeScale(), 1.0f);  // the pop-up plays at full speed
  EXPECT_TRUE(click(gm().completePopUp, "BackButton"));
  EXPECT_FALSE(shown(gm().completePopUp));
  EXPECT_TRUE(shown(gm().Levelcomplete_panel));

  ASSERT_TRUE(click(gm().Levelcomplete_panel, "NextButton"));
  seconds(1.1f);
  EXPECT_EQ(Mainmenu::lvlnumber, 4);
  EXPECT_EQ(gm().Player_car.get(), gm().players[1].get());
  EXPECT_TRUE(gm().Player_car->activeSelf());
}

TEST_F(LevelEnd, SecondCompletionOfLevelThreeChangesNoCar) {
  makeApp();
  app->prefs->setInt("unlock1", 1);
  drive(keys::TimeMode, 3, 2);
  finish();
  EXPECT_EQ(Mainmenu::OnDisplayCar, 2);
  EXPECT_FALSE(shown(gm().completePopUp));
  EXPECT_TRUE(shown(gm().Levelcomplete_panel));
  seconds(2.05f);
  EXPECT_EQ(app->world.timeScale(), 0.0f);
}

TEST_F(LevelEnd, CarOneIsUnlockedOnlyByLevelThree) {
  for (int level : {2, 4, 13}) {
    app.reset();
    drive(keys::FuelMode, level);
    finish();
    EXPECT_EQ(pref("unlock1"), 0) << level;
    EXPECT_FALSE(shown(gm().completePopUp)) << level;
  }
}

TEST_F(LevelEnd, DoubleRewardOnFiveThousandPaysFiveThousandMore) {
  drive(keys::TimeMode, 7);
  finish();
  seconds(2.1f);
  ASSERT_EQ(app->world.timeScale(), 0.0f);
  gm().totalrewarded = 5000;
  app->prefs->setInt("coins", 20000);
  ASSERT_TRUE(click(gm().Levelcomplete_panel, "DoubleRewardButton"));
  EXPECT_TRUE(GameManagerGP::iswvfordoublereward);
  EXPECT_EQ(coins(), 20000);  // asking pays nothing
  watchToTheEnd();
  EXPECT_FALSE(GameManagerGP::iswvfordoublereward);
  EXPECT_EQ(coins(), 25000);
  EXPECT_EQ(gm().totalrewarded, 10000);
  EXPECT_EQ(gm().totalrewardcomplete->text, "10000");
  EXPECT_FALSE(shown(gm().doublereward_btn));
  EXPECT_EQ(app->world.timeScale(), 1.0f);
  EXPECT_TRUE(eventBefore("doublereward_button_pressed", "Double_reward_availed"));
  EXPECT_EQ(count("Double_reward_availed"), 1);
}

TEST_F(LevelEnd, DoubleRewardVideoWithoutRewardChangesNothing) {
  drive(keys::TimeMode, 7);
  finish();
  videos().script(LocalVideoService::Viewer::ClosesAtOnce);
  const int before = coins();
  gm().Gameplay_Buttons("wvdoublereward");
  seconds(videos().closeAfter + 0.5f);
  EXPECT_TRUE(GameManagerGP::iswvfordoublereward);
  EXPECT_EQ(coins(), before);
  EXPECT_TRUE(shown(gm().doublereward_btn));
  EXPECT_EQ(count("doublereward_button_pressed"), 1);
  EXPECT_EQ(count("Double_reward_availed"), 0);
}

// A double reward granted before the page's time stop drops the stop.
TEST_F(LevelEnd, DoubleRewardKeepsTheCompletePageRunning) {
  drive(keys::TimeMode, 7);
  finish();
  videos().videoSeconds = 1.0f;  // over before the stop that the page schedules 2 s after it opens
  gm().Gameplay_Buttons("wvdoublereward");
  watchToTheEnd();
  seconds(3.0f);
  EXPECT_EQ(app->world.timeScale(), 1.0f);
}

// The finish ends every failure path: a life offer pending from a last crash
// must not open over the banner.
TEST_F(LevelEnd, PendingLifeOfferNeverOpensAfterTheFinish) {
  drive(keys::TimeMode, 7);
  gm().reviveChances = 0;
  frames(1);
  ASSERT_TRUE(gm().showonce);
  gm().isGameComplete = true;  // the car touched the finish marker
  seconds(1.0f);
  gm().LevelClearedfn();
  seconds(4.55f);
  EXPECT_FALSE(shown(gm().damagerewardedpanel));
  EXPECT_TRUE(shown(gm().Levelcomplete_panel));
}

// A pause pressed during the run-out must neither hide the end pages nor freeze the banner.
TEST_F(LevelEnd, PauseDuringTheRunOutGivesWayToTheBanner) {
  drive(keys::TimeMode, 7);
  gm().Gameplay_Buttons("pause");
  seconds(1.0f);
  gm().LevelClearedfn();
  EXPECT_FALSE(shown(gm().Pause_panel));
  seconds(4.55f);
  EXPECT_TRUE(shown(gm().Levelcomplete_panel));
}

}  // namespace
}  // namespace rf::test
