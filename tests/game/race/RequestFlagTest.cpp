// A rewarded-video request lives only while the page that asked for it is open:
// a request the player walked away from is never granted by a later video.
#include "tests/game/race/EndFixture.hpp"

namespace rf::test {
namespace {

// Helpers for following a video request through its static flag in GameManagerGP. The flag is set
// when a page asks for a video and outlives a video closed early, so leaving the page is what has
// to clear it.
class RequestFlags : public EndFixture {
 protected:
  void runOutOfTime() {
    // Less than one frame is left, so the next frame opens the offer.
    Nib_Timer::Count = 0.001f;
    frames(1);
    ASSERT_TRUE(shown(gm().timerewardedpanel));
  }
  // Asks for a video on `page` that the player closes before it rewards.
  void askAndCloseEarly(const ObjRef& page, const char* button) {
    // Closed ends the video without a reward, and two frames let that result arrive. Earned is
    // then put back so that a later video in the test does pay out.
    app->ads.mode = AdSimulation::Mode::Closed;
    ASSERT_TRUE(click(page, button));
    frames(2);
    app->ads.mode = AdSimulation::Mode::Earned;
  }
};

TEST_F(RequestFlags, AnAbandonedSkipIsNotGrantedByALaterContinueVideo) {
  drive(kTime, 4);
  app->prefs->setInt("levelstime", 3);
  ASSERT_TRUE(click(gm().Gameplay_panel, "SkipButton"));
  askAndCloseEarly(gm().skiplevelpanel, "VideoButton");
  EXPECT_TRUE(GameManagerGP::iswvforskiplvlreward) << "the offer is still open: the player may try again";
  ASSERT_TRUE(click(gm().skiplevelpanel, "BackButton"));
  EXPECT_FALSE(GameManagerGP::iswvforskiplvlreward);
  seconds(1);
  runOutOfTime();
  ASSERT_TRUE(click(gm().timerewardedpanel, "VideoButton"));
  frames(2);
  // Longer than the one second a scene change takes, so a skip granted by mistake would have
  // reached the menu by now.
  seconds(1.5f);
  EXPECT_EQ(count("Level_skipped_from_GP"), 0);
  EXPECT_EQ(count("Time_reward_availed"), 1);
  EXPECT_EQ(pref("levelstime"), 3) << "the level is not counted as skipped";
  ASSERT_EQ(app->world.sceneName(), "GPC") << "sent to the menu";
  EXPECT_FALSE(shown(gm().LoadingPanel));
  EXPECT_TRUE(GameManagerGP::gamestarted);
}

TEST_F(RequestFlags, AContinuePaidWithCoinsDropsTheFailedVideoRequest) {
  drive(kTime, 1);
  runOutOfTime();
  askAndCloseEarly(gm().timerewardedpanel, "VideoButton");
  EXPECT_TRUE(GameManagerGP::iswvforfinishedtime);
  // Enough to pay for the continue; without the coins the button could not close the offer.
  app->prefs->setInt("coins", 5000);
  ASSERT_TRUE(click(gm().timerewardedpanel, "CoinButton"));
  EXPECT_FALSE(GameManagerGP::iswvforfinishedtime);
  seconds(1);
  finish();
  ASSERT_TRUE(shown(gm().Levelcomplete_panel));
  const int before = coins();
  ASSERT_TRUE(click(gm().Levelcomplete_panel, "DoubleRewardButton"));
  frames(2);
  EXPECT_EQ(count("Double_reward_availed"), 1);
  // totalrewarded is read after the reward, and half of it is what the video added: a total of 400
  // would mean 200 coins more.
  EXPECT_EQ(coins(), before + gm().totalrewarded / 2);
  // A leftover time request would be granted by this video too, putting the player back on the
  // road behind a finished race. The checks below look for the signs of that: the gameplay panel
  // and gamestarted.
  EXPECT_EQ(count("Time_reward_availed"), 0);
  EXPECT_TRUE(shown(gm().Levelcomplete_panel));
  EXPECT_FALSE(shown(gm().Gameplay_panel));
  EXPECT_FALSE(GameManagerGP::gamestarted);
}

// Every way of leaving a page drops what was asked for on it.
TEST_F(RequestFlags, LeavingAContinueOfferDropsItsRequest) {
  const struct {
    const char* leave;
    bool ofAnotherKind;
  } cases[] = {{"GiveUpButton", false}, {"CoinButton", false}, {nullptr, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.leave ? c.leave : "a continue of another kind");
    app.reset();
    makeApp();
    drive(kTime, 1);
    runOutOfTime();
    askAndCloseEarly(gm().timerewardedpanel, "VideoButton");
    app->prefs->setInt("coins", 5000);
    if (c.ofAnotherKind) {
      // Just the time offer was opened here, so the fuel flag is set by hand. A life reward then
      // has to clear the flags of all three continues, not its own alone.
      GameManagerGP::iswvforfinishedfuel = true;  // as a stray request from another offer
      gm().givelifereward();
    } else {
      ASSERT_TRUE(click(gm().timerewardedpanel, c.leave));
    }
    EXPECT_FALSE(GameManagerGP::iswvforfinishedtime);
    EXPECT_FALSE(GameManagerGP::iswvforfinishedfuel);
    EXPECT_FALSE(GameManagerGP::iswvforfinishedlife);
  }
}

TEST_F(RequestFlags, ASceneChangeDropsEveryRequest) {
  for (const char* leave : {"RestartButton", "HomeButton", "NextButton"}) {
    SCOPED_TRACE(leave);
    app.reset();
    makeApp();
    drive(kTime, 1);
    finish();
    askAndCloseEarly(gm().Levelcomplete_panel, "DoubleRewardButton");
    EXPECT_TRUE(GameManagerGP::iswvfordoublereward);
    ASSERT_TRUE(click(gm().Levelcomplete_panel, leave));
    // No frame has run since the click, so the button itself has to drop the request. Being
    // static, the flag would otherwise live on into the next scene.
    EXPECT_FALSE(GameManagerGP::iswvfordoublereward);
  }
}

}  // namespace
}  // namespace rf::test
