// Nothing runs out under a scene change or the pause page: the continue offers
// wait, and one that is due opens once the race resumes.
#include "tests/game/race/EndFixture.hpp"

namespace rf::test {
namespace {

class OfferHold : public EndFixture {
 protected:
  bool anyOffer() {
    return shown(gm().timerewardedpanel) || shown(gm().fuelrewardedpanel) || shown(gm().damagerewardedpanel);
  }
};

TEST_F(OfferHold, TheClockRunningOutUnderTheLoadingCoverNeverStopsTheSceneChange) {
  const struct {
    const char* button;
    const char* scene;
  } cases[] = {{"HomeButton", "MainMenu"}, {"RestartButton", "GPC"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.button);
    app.reset();
    makeApp();
    drive(kTime, 1);
    ASSERT_TRUE(click(gm().Gameplay_panel, "PauseButton"));
    Nib_Timer::Count = 0.5f;  // runs out during the scene change's 1 s
    ASSERT_TRUE(click(gm().Pause_panel, c.button));
    seconds(1.2f);
    EXPECT_EQ(app->world.sceneName(), c.scene);
    EXPECT_EQ(app->world.timeScale(), 1.0f);
    EXPECT_EQ(count("Failed_Level_1_time_mode"), 0);
  }
}

TEST_F(OfferHold, ASkipWithTheClockRunningOutGoesToTheMenuWithoutAFailure) {
  drive(kTime, 4);
  ASSERT_TRUE(click(gm().Gameplay_panel, "SkipButton"));
  Nib_Timer::Count = 0.5f;
  ASSERT_TRUE(click(gm().skiplevelpanel, "VideoButton"));
  frames(2);
  EXPECT_FALSE(anyOffer());
  seconds(1.2f);
  EXPECT_EQ(app->world.sceneName(), "MainMenu");
  EXPECT_EQ(count("Level_skipped_from_GP"), 1);
  EXPECT_EQ(count("Failed_Level_4_time_mode"), 0);
}

TEST_F(OfferHold, AnOfferDueDuringThePauseOpensAfterResume) {
  drive(kTime, 1);
  Nib_Timer::Count = 1.0f;
  ASSERT_TRUE(click(gm().Gameplay_panel, "PauseButton"));
  seconds(2.5f);  // the clock runs out in the pause's 2 s, then time stands still
  EXPECT_LE(Nib_Timer::Count, 0.0f);
  EXPECT_FALSE(anyOffer());
  EXPECT_TRUE(shown(gm().Pause_panel));
  ASSERT_TRUE(click(gm().Pause_panel, "ResumeButton"));
  frames(1);
  ASSERT_TRUE(shown(gm().timerewardedpanel));
  app->prefs->setInt("coins", 5000);
  ASSERT_TRUE(click(gm().timerewardedpanel, "CoinButton"));
  EXPECT_FALSE(shown(gm().Pause_panel));
  EXPECT_TRUE(shown(gm().Gameplay_panel));
  EXPECT_TRUE(GameManagerGP::gamestarted);
}

TEST_F(OfferHold, ALifeOfferDueDuringThePauseWaitsForResume) {
  drive(kFree, 0);
  gm().reviveChances = 0;
  frames(1);  // the life offer is 1.5 s away
  ASSERT_TRUE(click(gm().Gameplay_panel, "PauseButton"));
  seconds(4);
  EXPECT_FALSE(anyOffer());
  ASSERT_TRUE(click(gm().Pause_panel, "ResumeButton"));
  seconds(1.6f);
  EXPECT_TRUE(shown(gm().damagerewardedpanel));
  EXPECT_FALSE(shown(gm().Pause_panel));
}

}  // namespace
}  // namespace rf::test
