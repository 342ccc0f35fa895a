// The first scene and the splash: memory classes, frame rate, the privacy
// notice, the 9 s load and the loading bar.
#include "MenuFixture.hpp"
#include "game/frontend/loader.hpp"

namespace rf::test {
namespace {

using SplashTest = MenuFixture;

// Checks the first scene and the splash: the memory class and texture limit, the frame rate, the
// privacy notice and the timed load of the menu. Platform values and stored keys are set before
// the scene is loaded, because the splash reads them as it starts. The timed tests stop shortly
// before and shortly after a limit to pin the delay down.
TEST_F(SplashTest, MemorySizesGiveTheirClassAndTextureLimit) {
  // 1024, 2048 and 3072 MB join the class below them.
  const struct {
    // 512 MB falls in class 0 and 513 in class 1. The texture value turns from 1 to 2 at 1024 MB,
    // together with class 1.
    int mb, ramValue, texture;
  } cases[] = {{8192, 4, 1}, {4096, 4, 1}, {3073, 4, 1}, {3072, 3, 1}, {2049, 3, 1},
               {2048, 2, 1}, {1500, 2, 1}, {1025, 2, 1}, {1024, 1, 2}, {800, 1, 2},
               {513, 1, 2},  {512, 0, 2},  {0, 0, 2}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.mb);
    platform().memoryMB = c.mb;
    // No valid class, so a result left by the case before cannot pass.
    app->prefs->setInt("RAMValue", -1);
    app->world.loadSceneNow("Splash");
    // Read with no frame in between, so the class has to be stored during the load itself.
    EXPECT_EQ(pref("RAMValue"), c.ramValue);
    EXPECT_EQ(platform().textureQuality(), c.texture);
  }
}

TEST_F(SplashTest, TheTargetFrameRateFollowsTheDisplayAndZeroHertzCountsAsSixty) {
  const struct { int hz, fps; } cases[] = {{60, 60}, {120, 120}, {144, 144}, {0, 60}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.hz);
    platform().refreshHz = c.hz;
    app->world.loadSceneNow("Splash");
    frames(1);
    EXPECT_EQ(platform().targetFrameRate(), c.fps);
  }
}

TEST_F(SplashTest, TheFirstSceneLoadsTheSplashAfterThreeSeconds) {
  app->world.loadSceneNow(0);
  seconds(2.9f);
  EXPECT_EQ(app->world.sceneIndex(), 0);
  seconds(0.2f);
  EXPECT_EQ(app->world.sceneIndex(), 1);
  EXPECT_NE(app->world.findObjectOfType<loader>(), nullptr);
}

TEST_F(SplashTest, TheNoticeWaitsForAcceptanceThenTheMenuLoadsNineSecondsLater) {
  app->world.loadSceneNow("Splash");
  frames(1);
  loader& splash = *app->world.findObjectOfType<loader>();
  EXPECT_TRUE(shown(splash.privacypanel));
  EXPECT_FALSE(shown(splash.loadingpanel));
  // Well past the nine seconds: waiting without an answer must not start the load.
  seconds(20.0f);
  EXPECT_EQ(app->world.sceneName(), "Splash");
  // Opens the policy page but is no acceptance, so the notice stays.
  splash.Readpolicy();
  EXPECT_TRUE(shown(splash.privacypanel));
  ASSERT_EQ(platform().urls.size(), 1u);
  EXPECT_EQ(platform().urls[0], splash.privacyPolicyUrl);
  splash.Acceptit();
  splash.Acceptit();  // a second press schedules nothing more
  EXPECT_EQ(pref("firstopen"), 1);
  EXPECT_FALSE(shown(splash.privacypanel));
  EXPECT_TRUE(shown(splash.loadingpanel));
  // The nine seconds run from the acceptance, not from the start of the scene.
  seconds(8.9f);
  EXPECT_EQ(app->world.sceneName(), "Splash");
  seconds(0.2f);
  EXPECT_EQ(app->world.sceneName(), "MainMenu");
}

TEST_F(SplashTest, ALaterLaunchShowsTheLoadingBarFillingInOneSecond) {
  // The mark Acceptit() stores, so this launch skips the notice and starts loading at once.
  app->prefs->setInt("firstopen", 1);
  app->world.loadSceneNow("Splash");
  frames(1);
  loader& splash = *app->world.findObjectOfType<loader>();
  EXPECT_FALSE(shown(splash.privacypanel));
  ASSERT_TRUE(shown(splash.loadingpanel));
  const Image& bar = *splash.loadingpanel->findChild("BarTrack")->findChild("BarFill")->get<Image>();
  seconds(0.5f);
  // Half of the one second gives half a bar; the tolerance allows for the size of a frame step.
  EXPECT_NEAR(bar.fillAmount(), 0.5f, 0.03f);
  seconds(0.6f);
  EXPECT_EQ(bar.fillAmount(), 1.0f);
  // 0.5 + 0.6 + 7.7 = 8.8 s, still short of nine; the next 0.3 s passes it.
  seconds(7.7f);
  EXPECT_EQ(app->world.sceneName(), "Splash");
  seconds(0.3f);
  EXPECT_EQ(app->world.sceneName(), "MainMenu");
}

}  // namespace
}  // namespace rf::test
