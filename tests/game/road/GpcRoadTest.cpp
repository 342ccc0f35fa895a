// The road in the real race scene: the chosen environment comes up, and while
// the autopilot drives, the live road stays seven contiguous segments.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "app/App.hpp"
#include "app/Launch.hpp"
#include "game/autopilot/AutopilotHost.hpp"
#include "game/race/GameManagerGP.hpp"
#include "game/road/Track_Genrator.hpp"

namespace rf {
namespace {

// Brings up the real race scene without a display: start() loads it, adds an autopilot and steps
// one frame, then a test reads the road back from the world with segmentRoots(). app is null until
// start() has run, so each test calls it first.
class GpcRoad : public ::testing::Test {
 protected:
  void start(int mode, int env, int level) {
    Config config;
    ASSERT_TRUE(config.load(RF_CONFIG_FILE));
    app = std::make_unique<App>(3, makeMemoryPrefStore(), std::make_unique<HeadlessPlatform>(),
                                std::move(config));
    Options o;
    o.race = RaceChoice{mode, env, level, 0};
    ASSERT_EQ(startScene(*app, o), "");
    app->prefs->setInt("coins", 1000000);
    GameObject& host = app->world.create("Autopilot");
    host.add<AutopilotHost>(std::make_unique<Autopilot>(AutopilotSettings{}, nullptr, nullptr));
    app->world.surviveSceneLoads(host);
    app->step(1.0f / 60);
  }
  // The z of every live segment root: objects whose direct child is a "trackreset" volume.
  std::vector<float> segmentRoots() const {
    std::vector<float> z;
    for (const auto& o : app->world.objects()) {
      if (o->isDestroyed() || !o->activeInScene() || o->parent()) continue;
      for (size_t i = 0; i < o->childCount(); ++i)
        if (o->child(i)->compareTag("trackreset")) {
          z.push_back(o->transform().position().z);
          // One mark is enough: without the break, a root with two such children would be listed
          // twice and spoil the count of seven.
          break;
        }
    }
    // The gap, front and back checks need the roots from rear to front, which the order of the
    // world's objects does not promise.
    std::sort(z.begin(), z.end());
    return z;
  }
  std::unique_ptr<App> app;
};

TEST_F(GpcRoad, SnowComesUpWithItsLightParticlesAndStartRoad) {
  start(2, 1, 0);
  Track_Genrator& g = *Track_Genrator::_instance;
  EXPECT_TRUE(g.isSnow);
  EXPECT_FALSE(g.isDessert || g.isCity);
  EXPECT_TRUE(g.snowParicales->activeSelf());
  EXPECT_TRUE(g.SnowDirectionalLight->activeSelf());
  EXPECT_FALSE(g.DesertDirectionalLight->activeSelf());
  EXPECT_FALSE(g.CityDirectionalLight->activeSelf());
  EXPECT_NEAR(app->render.ambient.r, 181 / 255.0f, 1e-6);
  const std::vector<float> roots = segmentRoots();
  ASSERT_EQ(roots.size(), 7u);
  // Seven roots 128 apart starting at -128 end at -128 + 6 * 128 = 640.
  EXPECT_FLOAT_EQ(roots.front(), -128.0f);
  EXPECT_FLOAT_EQ(roots.back(), 640.0f);
}

TEST_F(GpcRoad, TheLiveRoadStaysSevenContiguousSegmentsAsThePlayerDrives) {
  start(1, 0, 30);  // fuel mode, desert: a long level
  const float startZ = GameManagerGP::instance->mainplayer->transform().position().z;
  for (int frame = 0; frame < 60 * 90; ++frame) {
    app->step(1.0f / 60);
    const std::vector<float> roots = segmentRoots();
    // Checked after each of the 5400 frames (90 seconds), so dropping a passed segment and adding
    // its successor must both show within one step.
    ASSERT_EQ(roots.size(), 7u) << "frame " << frame;
    for (size_t i = 1; i < roots.size(); ++i)
      ASSERT_FLOAT_EQ(roots[i] - roots[i - 1], 128.0f) << "frame " << frame;
  }
  const float z = GameManagerGP::instance->mainplayer->transform().position().z;
  // More than 3000 units means over 23 segment lengths, so the loop above has seen many
  // replacements.
  EXPECT_GT(z - startZ, 3000.0f);
  const std::vector<float> roots = segmentRoots();
  EXPECT_LT(roots.front(), z);
  EXPECT_GT(roots.back() + 128.0f, z + 600.0f) << "the road reaches well ahead of the player";
}

}  // namespace
}  // namespace rf
