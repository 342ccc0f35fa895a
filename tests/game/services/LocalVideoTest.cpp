// The desktop build's own video service: loads, the film over the game, and
// what a viewer's choices earn.
#include "engine/ui/UiSystem.hpp"
#include "game/services/AdController.hpp"
#include "game/services/local/LocalConsent.hpp"
#include "game/services/local/VideoOverlay.hpp"
#include "tests/game/race/EndFixture.hpp"

namespace rf::test {
namespace {

class LocalVideos : public EndFixture {
 protected:
  // A time-mode race stopped on the time offer, the video asked for.
  void askOnTheTimeOffer() {
    drive(keys::TimeMode, 2);
    gm().timefinishedfunc();
    gm().Gameplay_Buttons("wvgivetime");
  }
  VideoOverlay* overlay() { return app->world.findObjectOfType<VideoOverlay>(); }
  AdController& ads() { return *AdController::Instance; }
  // The film's close button, shown or not.
  Button* closeButton() {
    VideoOverlay* o = overlay();
    return o ? findButton(&o->gameObject(), "BackButton") : nullptr;
  }
  bool closeShown() {
    Button* b = closeButton();
    return b && b->gameObject().activeInScene();
  }
  static GameObject* named(GameObject* root, std::string_view name) {
    if (!root || root->name() == name) return root;
    for (size_t i = 0; i < root->childCount(); ++i)
      if (GameObject* o = named(root->child(i), name)) return o;
    return nullptr;
  }
};

TEST_F(LocalVideos, ALoadCompletesAfterTheLatencyAndBringsAVideoAsTheFillRateSays) {
  struct Case {
    float fillRate;
    bool loaded;
  };
  for (const Case c : {Case{1.0f, true}, Case{0.0f, false}}) {
    SCOPED_TRACE(c.fillRate);
    makeApp();
    videos().latency = 2.0f;
    videos().fillRate = c.fillRate;
    startRace(keys::TimeMode, 1);
    seconds(1.9f);
    EXPECT_FALSE(ads().rewardedAd);
    seconds(0.2f);
    EXPECT_EQ(static_cast<bool>(ads().rewardedAd), c.loaded);
    EXPECT_EQ(static_cast<bool>(ads().rewardedInterstitialAd), c.loaded);
    app.reset();
  }
}

TEST_F(LocalVideos, TheFilmCoversTheGameWhichTakesNoInputAndHoldsItsSound) {
  makeApp();
  askOnTheTimeOffer();
  frames(1);
  ASSERT_TRUE(overlay());
  EXPECT_EQ(overlay()->gameObject().get<Canvas>()->sortOrder, VideoOverlay::kSortOrder);
  // The offer's own buttons are out of reach of keys, pads and clicks.
  Button* coins = findButton(gm().timerewardedpanel.get(), "CoinButton");
  ASSERT_NE(coins, nullptr);
  for (Button* b : app->ui.visibleButtons()) EXPECT_NE(b, coins);
  app->prefs->setInt("coins", 5000);
  UiSystem::press(*coins);
  UiSystem::release(*coins, true);
  frames(1);
  EXPECT_EQ(app->prefs->getInt("coins", 0), 5000);
  // The race's music stands still while the film's own plays.
  AudioSource* music = gm().mainsource.get();
  ASSERT_NE(music, nullptr);
  const double at = music->playhead();
  seconds(1.0f);
  EXPECT_EQ(music->playhead(), at);
  EXPECT_FALSE(app->audio.heard(*music));
  AudioSource* film = overlay()->gameObject().get<AudioSource>();
  ASSERT_NE(film, nullptr);
  EXPECT_TRUE(film->isPlaying());
  EXPECT_TRUE(app->audio.heard(*film));
  watchToTheEnd();
  EXPECT_FALSE(overlay());
  EXPECT_TRUE(app->audio.heard(*music));
}

TEST_F(LocalVideos, TheCloseButtonComesAfterFiveSecondsAndClosingEarlyEarnsNothing) {
  makeApp();
  askOnTheTimeOffer();
  seconds(4.9f);
  EXPECT_FALSE(closeShown());
  EXPECT_NE(overlay()->gameObject().getInChildren<Text>()->text, "");
  seconds(0.2f);
  ASSERT_TRUE(closeShown());
  Button* close = closeButton();
  UiSystem::press(*close);
  UiSystem::release(*close, true);
  frames(1);
  EXPECT_FALSE(overlay());
  EXPECT_TRUE(GameManagerGP::iswvforfinishedtime);
  EXPECT_TRUE(shown(gm().timerewardedpanel));
  EXPECT_EQ(count("Time_reward_availed"), 0);
  seconds(videos().latency + 0.1f);
  EXPECT_TRUE(ads().rewardedAd && ads().rewardedAd->CanShowAd());  // the next one is loaded
}

// The last frame of the film is drawn before the reward changes the game behind it.
TEST_F(LocalVideos, TheRewardComesInTheFrameAfterTheFilmsLastFrame) {
  makeApp();
  askOnTheTimeOffer();
  while (overlay() && overlay()->elapsed() < videos().videoSeconds) frames(1);
  ASSERT_TRUE(overlay());
  EXPECT_TRUE(GameManagerGP::iswvforfinishedtime);
  EXPECT_EQ(named(&overlay()->gameObject(), "Countdown")->get<Text>()->text, "Reward earned!");
  frames(1);
  EXPECT_FALSE(GameManagerGP::iswvforfinishedtime);
  EXPECT_EQ(count("Time_reward_availed"), 1);
  EXPECT_FALSE(shown(gm().timerewardedpanel));
  frames(1);
  EXPECT_FALSE(overlay());
}

// With the player's leave, the film opens on the road they chose; without it, always in the desert.
TEST_F(LocalVideos, APersonalisedFilmOpensOnThePlayersRoad) {
  struct Case {
    bool allowed;
    const char* caption;
  };
  for (const Case c : {Case{true, "CITY NIGHTS"}, Case{false, "DESERT CANYONS"}}) {
    SCOPED_TRACE(c.allowed);
    makeApp();
    app->world.findObjectOfType<LocalConsent>()->choose(c.allowed);
    startRace(keys::TimeMode, 2, 2);
    startDriving();
    gm().timefinishedfunc();
    gm().Gameplay_Buttons("wvgivetime");
    frames(1);
    ASSERT_TRUE(overlay());
    EXPECT_EQ(named(&overlay()->gameObject(), "Caption")->get<Text>()->text, c.caption);
    app.reset();
  }
}

// What the automation's `ad` asks for, whatever the settings say.
TEST_F(LocalVideos, AScriptedViewerOverridesLatencyAndFill) {
  makeApp();
  videos().latency = 30.0f;
  videos().fillRate = 0.0f;
  videos().script(LocalVideoService::Viewer::NoFill);
  askOnTheTimeOffer();
  EXPECT_FALSE(overlay());
  videos().script(LocalVideoService::Viewer::WatchesToTheEnd);
  gm().Gameplay_Buttons("wvgivetime");
  EXPECT_FALSE(overlay());  // the first loads failed and are not retried
  app.reset();

  makeApp();
  drive(keys::TimeMode, 2);  // videos loaded
  videos().script(LocalVideoService::Viewer::NoFill);
  gm().timefinishedfunc();
  gm().Gameplay_Buttons("wvgivetime");
  EXPECT_FALSE(overlay());  // a loaded video does not show while there is no fill
  videos().script(LocalVideoService::Viewer::ClosesAtOnce);
  gm().Gameplay_Buttons("wvgivetime");
  frames(1);
  ASSERT_TRUE(overlay());
  seconds(videos().closeAfter + 0.1f);
  EXPECT_FALSE(overlay());
  EXPECT_TRUE(GameManagerGP::iswvforfinishedtime);
}

}  // namespace
}  // namespace rf::test
