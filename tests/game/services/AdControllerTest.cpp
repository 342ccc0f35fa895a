// The video controller against a service the test drives by hand.
#include "game/services/AdController.hpp"
#include "game/services/VideoNotice.hpp"
#include "tests/game/race/EndFixture.hpp"
#include "tests/game/services/FakeVideos.hpp"

namespace rf::test {
namespace {

constexpr AdFormat kVideo = AdFormat::Rewarded;
constexpr AdFormat kInterstitial = AdFormat::RewardedInterstitial;

class Videos : public EndFixture {
 protected:
  // The race of `level` with the controller up on the fake service, both formats asked for.
  void driveWithFake(int mode, int level) {
    // The fake must be provided before drive loads the race, because the controller asks its
    // service to initialise while the race comes up. A fake provided later would never receive
    // Initialize, and initDone would stay empty.
    makeApp();
    app->world.provide<VideoAdService>(&fake);
    drive(mode, level);
    // ASSERT leaves only this helper, not the test that called it. It keeps an empty std::function
    // from being called on the next line.
    ASSERT_TRUE(fake.initDone);
    fake.initDone({true, ""});
    // The controller asks for its videos in the frame after the callback, so without this frame
    // fake.loads would be empty and fill would return null.
    frames(1);
  }
  AdController& ads() { return *AdController::Instance; }
  // A notice that was never created and one that exists but is inactive both count as not shown.
  bool noticeShown() {
    GameObject* notice = app->world.find("NoVideoNotice");
    return notice && notice->activeInScene();
  }

  // Shared by every race a test starts. Tests that loop over cases empty it after each
  // app.reset(), so one case's loads and callbacks do not reach the next.
  FakeVideos fake;
};

TEST_F(Videos, StartUpConfiguresTheServiceAndLoadsBothFormatsAtTheFrameAfterItsInitialisation) {
  makeApp();
  app->world.provide<VideoAdService>(&fake);
  startRace(keys::TimeMode, 1);
  EXPECT_TRUE(fake.pauses);
  EXPECT_EQ(fake.configuration.testDeviceIds, ads().testDeviceIds);
  EXPECT_FALSE(ads().testDeviceIds.empty());
  EXPECT_FALSE(fake.configuration.tagForChildDirectedTreatment.has_value());
  ASSERT_TRUE(fake.initDone);
  fake.initDone({true, ""});
  EXPECT_TRUE(fake.loads.empty());  // not inside the service's callback
  frames(1);
  // An ASSERT, because the lines below index both entries and a shorter list would be read past
  // its end.
  ASSERT_EQ(fake.loads.size(), 2u);
  EXPECT_EQ(fake.loads[0].format, kVideo);
  EXPECT_EQ(fake.loads[0].unit, ads().RewardedId);
  EXPECT_EQ(fake.loads[1].format, kInterstitial);
  EXPECT_EQ(fake.loads[1].unit, ads().RewardedIntId);
  EXPECT_EQ(fake.loads[0].request.keywords, std::vector<std::string>{ads().keyword});
}

TEST_F(Videos, ALifeContinueVideoCallsTheLifeRewardOnceAndClearsItsFlag) {
  driveWithFake(keys::TimeMode, 2);
  auto video = fake.fill(kVideo);
  gm().lifefinishedfunc();
  gm().Gameplay_Buttons("wvgivelife");
  ASSERT_EQ(video->shows, 1);
  // Showing the video grants nothing yet. The flag remembers what was asked for until the earned
  // callback runs.
  EXPECT_TRUE(GameManagerGP::iswvforfinishedlife);
  video->watchedToTheEnd();
  EXPECT_FALSE(GameManagerGP::iswvforfinishedlife);
  EXPECT_EQ(count("Life_reward_availed"), 1);
  EXPECT_FALSE(shown(gm().damagerewardedpanel));
  // Two more frames give a repeated grant the chance to appear; the count has to stay at 1.
  frames(2);
  EXPECT_EQ(count("Life_reward_availed"), 1);
}

// Which video a request shows, by what is ready; with neither, the asking page says so.
TEST_F(Videos, TheInterstitialStandsInWhenNoRewardedVideoIsReady) {
  struct Case {
    bool video, interstitial;
    int videoShows, interstitialShows;
  };
  for (const Case c : {Case{true, true, 1, 0}, Case{false, true, 0, 1}, Case{false, false, 0, 0}}) {
    SCOPED_TRACE(testing::Message() << "video " << c.video << ", interstitial " << c.interstitial);
    driveWithFake(keys::TimeMode, 3);
    auto video = fake.fill(kVideo);
    auto interstitial = fake.fill(kInterstitial);
    // Both loads have succeeded by now, so the controller holds both videos. Only CanShowAd tells
    // them apart, and it follows ready: the choice is tested on readiness, not on a missing
    // object.
    video->ready = c.video;
    interstitial->ready = c.interstitial;
    gm().timefinishedfunc();
    gm().Gameplay_Buttons("wvgivetime");
    EXPECT_EQ(video->shows, c.videoShows);
    EXPECT_EQ(interstitial->shows, c.interstitialShows);
    EXPECT_EQ(noticeShown(), !c.video && !c.interstitial);
    if (c.interstitialShows) {
      interstitial->watchedToTheEnd();
      EXPECT_EQ(count("Time_reward_availed"), 1);  // the same dispatch
    }
    // The app goes first because its world still points at the fake. Emptying the fake then clears
    // initDone as well, so the check in driveWithFake cannot pass on the previous case's callback.
    app.reset();
    fake = {};
  }
}

TEST_F(Videos, ClosingReloadsEitherFormatAFailedShowOnlyTheRewardedVideo) {
  struct Case {
    AdFormat format;
    bool closed;  // else it failed to show
    bool reloads;
  };
  const Case cases[] = {{kVideo, true, true},
                        {kVideo, false, true},
                        {kInterstitial, true, true},
                        {kInterstitial, false, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << (c.format == kVideo ? "video" : "interstitial")
                                    << (c.closed ? " closed" : " failed"));
    driveWithFake(keys::TimeMode, 3);
    auto ad = fake.fill(c.format);
    // The fill used up the only waiting load of this format, so a count of 1 further down can only
    // be a new request.
    ASSERT_EQ(fake.waiting(c.format), 0);
    // Nothing showed this video, so earned is empty and watchedToTheEnd runs the closed callback
    // alone. That keeps rewards out of the test: only the reaction to closing or failing is
    // measured.
    if (c.closed)
      ad->watchedToTheEnd();
    else
      ad->failedToShow();
    // Example: a failed interstitial leaves 0 loads waiting and its old video undestroyed, while a
    // closed one leaves 1 waiting and the old video destroyed.
    EXPECT_EQ(fake.waiting(c.format), c.reloads ? 1 : 0);
    EXPECT_EQ(ad->destroyed, c.reloads);  // the old video goes with the new load
    app.reset();
    fake = {};
  }
}

TEST_F(Videos, AFailedLoadIsNotRetried) {
  driveWithFake(keys::TimeMode, 3);
  // True only if a rewarded load was waiting; the controller then receives a null video and an
  // error.
  ASSERT_TRUE(fake.fail(kVideo));
  seconds(3.0f);
  EXPECT_EQ(fake.waiting(kVideo), 0);
  // Still the two requests from start-up: three seconds later the failure has added no third.
  EXPECT_EQ(fake.loads.size(), 2u);
  EXPECT_FALSE(ads().rewardedAd);
}

// A request that found no video stays; the next earned reward on the page grants it with the new one.
TEST_F(Videos, AFlagLeftByAnUnavailableVideoIsGrantedWithTheNextReward) {
  driveWithFake(keys::TimeMode, 7);
  finish();
  // Read after the finish, so any coins the finish itself paid are already in before, and the
  // check at the end sees the doubled reward alone.
  const int total = gm().totalrewarded, before = coins();
  gm().Gameplay_Buttons("wvdoublereward");
  EXPECT_TRUE(noticeShown());
  EXPECT_EQ(app->world.find("NoVideoNotice")->getInChildren<Text>(true)->text, kNoVideoText);
  EXPECT_TRUE(GameManagerGP::iswvfordoublereward);
  seconds(3.0f);
  EXPECT_FALSE(noticeShown());  // it goes by itself, in real time
  // This completes the load left waiting since start-up, so the skip request below finds a video
  // where the double request found none.
  auto video = fake.fill(kVideo);
  gm().Gameplay_Buttons("wvskiplvl");
  video->watchedToTheEnd();
  EXPECT_FALSE(GameManagerGP::iswvfordoublereward);
  EXPECT_FALSE(GameManagerGP::iswvforskiplvlreward);
  EXPECT_EQ(coins(), before + total);
  // The order matters because a skip leaves the race: the double reward has to be paid before
  // that.
  EXPECT_TRUE(eventBefore("Double_reward_availed", "Level_skipped_from_GP"));
}

// One reward serves every race request that waits, in the table's order; a
// skip leaves the race, so the continue requests after it go with it.
TEST_F(Videos, OneRewardServesTheRaceFlagsInTheTablesOrder) {
  struct Case {
    std::vector<bool*> flags;
    std::vector<std::string> served;
  };
  const Case cases[] = {
      {{&GameManagerGP::iswvforskiplvlreward, &GameManagerGP::iswvfordoublereward},
       {"Double_reward_availed", "Level_skipped_from_GP"}},
      {{&GameManagerGP::iswvforfinishedlife, &GameManagerGP::iswvforfinishedfuel,
        &GameManagerGP::iswvforfinishedtime, &GameManagerGP::iswvforskiplvlreward,
        &GameManagerGP::iswvfordoublereward},
       {"Double_reward_availed", "Level_skipped_from_GP"}},
  };
  for (const Case& c : cases) {
    driveWithFake(keys::TimeMode, 4);
    // The flags are static, so they can be raised without opening a page or showing a video, and
    // GiveRewardHere is then called directly.
    for (bool* flag : c.flags) *flag = true;
    // Starting the race may send events of its own; only those after this mark are compared.
    const size_t before = events().size();
    ads().GiveRewardHere();
    const std::vector<std::string> served(events().begin() + static_cast<long>(before), events().end());
    EXPECT_EQ(served, c.served);
    // In the second case all five flags were raised but only two events were sent. The three
    // continue requests must be cleared all the same.
    EXPECT_FALSE(GameManagerGP::iswvforfinishedtime || GameManagerGP::iswvforfinishedfuel ||
                 GameManagerGP::iswvforfinishedlife || GameManagerGP::iswvfordoublereward ||
                 GameManagerGP::iswvforskiplvlreward);
    app.reset();
    fake = {};
  }
}

TEST_F(Videos, ARewardNeverReachesAManagerWhoseSceneIsGone) {
  driveWithFake(keys::TimeMode, 4);
  auto video = fake.fill(kVideo);
  gm().timefinishedfunc();
  gm().Gameplay_Buttons("wvgivetime");
  app->world.loadSceneNow("MainMenu");
  frames(1);
  ASSERT_FALSE(GameManagerGP::instance);
  // The test still holds the video, so its earned callback runs although the race that asked for
  // it has gone.
  video->watchedToTheEnd();
  EXPECT_EQ(count("Time_reward_availed"), 0);
  EXPECT_TRUE(GameManagerGP::iswvforfinishedtime);  // waits for its manager, who clears it
  // The new race clears the old request as it starts, without granting it: the event count stays
  // at 0.
  startRace(keys::TimeMode, 4);
  EXPECT_FALSE(GameManagerGP::iswvforfinishedtime);
  EXPECT_EQ(count("Time_reward_availed"), 0);
}

TEST_F(Videos, ASecondControllerDestroysItselfAndTheFirstGoesOn) {
  driveWithFake(keys::TimeMode, 1);
  const Ref<AdController> first = AdController::Instance;
  GameObject& extra = app->world.create("MoreServices");
  extra.add<AdController>();
  // The duplicate is destroyed during the frames below, after which extra must not be used. The
  // ObjRef can still be asked whether the object exists.
  const ObjRef duplicate(extra);
  frames(2);
  EXPECT_FALSE(duplicate);
  EXPECT_EQ(AdController::Instance.get(), first.get());
  EXPECT_EQ(fake.loads.size(), 2u);  // the duplicate loaded nothing
}

}  // namespace
}  // namespace rf::test
