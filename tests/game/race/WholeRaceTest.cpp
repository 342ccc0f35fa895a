// Whole races to the complete page: driven over the finish marker, and played
// by the autopilot through the on-screen buttons from the start panel to "next".
#include <memory>
#include <vector>

#include "app/Launch.hpp"
#include "game/autopilot/AutopilotHost.hpp"
#include "tests/game/race/EndFixture.hpp"

namespace rf::test {
namespace {

using WholeRace = EndFixture;

TEST_F(WholeRace, DrivingOverTheFinishReachesTheCompletePage) {
  for (int mode : {kTime, kFuel}) {
    SCOPED_TRACE(mode);
    app.reset();
    drive(mode, 4);
    const float finishZ = gm().instantiateFinalpoint->transform().position().z;
    Vec3 at = player().position();
    player().setPosition({at.x, at.y, finishZ - 40.0f});
    bool halfSpeedSeen = false;
    for (int i = 0; i < 60 * 10 && !shown(gm().Levelwin_congrats); ++i) {
      frames(1);
      halfSpeedSeen |= app->world.timeScale() == 0.5f;
    }
    ASSERT_TRUE(shown(gm().Levelwin_congrats));
    EXPECT_TRUE(halfSpeedSeen);  // the run-out past the finish
    EXPECT_EQ(app->world.timeScale(), 1.0f);
    EXPECT_TRUE(gm().isGameComplete);
    EXPECT_FALSE(shown(gm().Gameplay_panel));
    seconds(4.55f);
    EXPECT_TRUE(shown(gm().Levelcomplete_panel));
    EXPECT_EQ(count(std::string("Completed_Level_4_") + (mode == kTime ? "time" : "fuel") + "_mode"), 1);
    EXPECT_EQ(pref(mode == kTime ? "levelstime" : "levelsfuel"), 4);
  }
}

// The autopilot plays level 5 from the start panel; the rating page comes
// first, then the complete page, whose "next" the autopilot presses: level 6
// starts in the same mode and road.
class AutopilotToNext : public EndFixture {
 protected:
  void start(RaceChoice choice) {
    Config config = shippedConfig();
    app = std::make_unique<App>(3, makeMemoryPrefStore(), std::make_unique<HeadlessPlatform>(),
                                std::move(config));
    app->prefs->setInt("RAMValue", 3);
    Options o;
    o.race = choice;
    ASSERT_EQ(startScene(*app, o), "");
    app->prefs->setInt("coins", 1000000);  // continues are paid, never given up
    AutopilotSettings settings;
    settings.onComplete = AutopilotSettings::After::Next;
    settings.races = 2;
    auto pilot = std::make_unique<Autopilot>(
        settings, [this](const RaceSummary& s) { summaries.push_back(s); }, [](int, const std::string&) {});
    GameObject& host = app->world.create("Autopilot");
    host.add<AutopilotHost>(std::move(pilot));
    app->world.surviveSceneLoads(host);
  }
  std::vector<RaceSummary> summaries;
};

TEST_F(AutopilotToNext, LevelFiveInEachLevelModeGoesOnToLevelSix) {
  const struct {
    int mode, env;
    const char* modeName;
    float finishZ;
  } cases[] = {{kTime, 1, "time", 5000.0f}, {kFuel, 2, "fuel", 15000.0f}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.modeName);
    summaries.clear();
    start({c.mode, c.env, 5, 0});
    frames(1);
    bool startPanelSeen = false, ratingSeen = false, completeBeforeRating = false;
    const int maxFrames = 60 * 600;
    int i = 0;
    for (; i < maxFrames && Mainmenu::lvlnumber == 5; ++i) {
      frames(1);
      if (!GameManagerGP::instance) continue;
      startPanelSeen |= shown(gm().objectivepanel);
      completeBeforeRating |= shown(gm().Levelcomplete_panel) && !ratingSeen;
      ratingSeen |= shown(gm().rateuspanel);
    }
    ASSERT_LT(i, maxFrames) << "the race never reached \"next\"";
    ASSERT_EQ(summaries.size(), 1u);
    EXPECT_EQ(summaries[0].result, "complete");
    EXPECT_GE(summaries[0].distance, c.finishZ - 20.0f);  // driven all the way
    EXPECT_TRUE(startPanelSeen);
    EXPECT_TRUE(ratingSeen);
    EXPECT_FALSE(completeBeforeRating);
    const Ref<GameManagerGP> finished(gm());
    bool newStartPanel = false;  // the next race waits on its own start panel
    for (int f = 0; f < 60 * 3 && !newStartPanel; ++f) {
      frames(1);
      newStartPanel = !finished && GameManagerGP::instance && shown(gm().objectivepanel);
    }
    ASSERT_TRUE(newStartPanel);
    EXPECT_EQ(app->world.sceneName(), "GPC");
    EXPECT_EQ(Mainmenu::lvlnumber, 6);
    EXPECT_EQ(pref("Mode"), c.mode);
    EXPECT_EQ(pref("Env"), c.env);
    EXPECT_EQ(pref(c.mode == kTime ? "levelstime" : "levelsfuel"), 5);
  }
}

}  // namespace
}  // namespace rf::test
