/*
 * Runs three small scene behaviours in a bare World that is given an in-memory preference store.
 * The transform tests set a start pose, run frames and compare the resulting rotation or position.
 * The scrollbar tests run no frame: they write the preference, build the scene and expect the bar
 * to be right as soon as build or setActive returns.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/GameObject.hpp"
#include "engine/core/World.hpp"
#include "engine/prefs/PrefStore.hpp"
#include "engine/ui/Ui.hpp"
#include "game/misc/autorotate.hpp"
#include "game/misc/cubemapScript.hpp"
#include "game/misc/scrollbarmoving.hpp"
#include "tests/support/CaseName.hpp"

namespace rf::test {
namespace {

class SceneBehaviourTest : public ::testing::Test {
 protected:
  SceneBehaviourTest() { world.provide<PrefStore>(prefs.get()); }
  // Declared before world, so it is built first and destroyed last; world is handed only the raw
  // pointer.
  std::unique_ptr<PrefStore> prefs = makeMemoryPrefStore();
  World world;
};

// One degree a frame about its own z axis, whatever the frame time, even paused.
TEST_F(SceneBehaviourTest, AutorotateTurnsADegreeAFrameAboutItsOwnZ) {
  struct Case {
    float dt, scale;
  };
  for (const Case& c : {Case{1.0f / 60, 1.0f}, Case{0.2f, 1.0f}, Case{1.0f / 60, 0.0f}}) {
    GameObject& o = world.create("Spinner");
    // A tilted start keeps the object's own z axis apart from the world's, so a turn about the
    // wrong one shows up.
    const Quat start = quatFromEuler(Vec3(-90.0f, 30.0f, 0.0f));
    o.transform().setLocalRotation(start);
    o.add<autorotate>();
    world.setTimeScale(c.scale);
    for (int i = 0; i < 40; ++i) world.frame(c.dt);
    // With the turn on the right of start it applies in the object's own axes; 40 frames at one
    // degree make 40 degrees.
    const Quat expected = start * quatFromEuler(Vec3(0.0f, 0.0f, 40.0f));
    // q and -q are the same rotation, so only the size of the dot product counts.
    EXPECT_NEAR(std::abs(glm::dot(o.transform().localRotation(), expected)), 1.0f, 1e-5f)
        << "dt " << c.dt << " scale " << c.scale;
    world.destroy(o);
  }
}

TEST_F(SceneBehaviourTest, CubemapScriptTravels350BehindThePlayer) {
  GameObject& player = world.create("Player");
  GameObject& sky = world.create("Backdrop");
  sky.transform().setPosition(Vec3(4.0f, 12.0f, 0.0f));
  auto& follow = sky.add<cubemapScript>();
  follow.Player = &player;
  for (float z : {0.0f, 1000.0f, 12345.5f}) {
    player.transform().setPosition(Vec3(-3.0f, 1.0f, z));
    world.frame(0.02f);
    // Only z follows: x and y keep 4 and 12 although the player is at -3 and 1.
    EXPECT_EQ(sky.transform().position(), Vec3(4.0f, 12.0f, z - 350.0f));
  }
  world.destroy(player);
  world.frame(0.02f);
  world.frame(0.02f);
  EXPECT_EQ(sky.transform().position().z, 12345.5f - 350.0f) << "stays put without a player";
}

struct ScrollCase {
  const char* name;
  const char* key;
  int stored;  // < 0: never written
  // Expected bar position, 0.038 per stored unit up to a limit of 1: 10 gives 0.38, while 29 would
  // give 1.102 and ends at 1.
  float value;
};

void PrintTo(const ScrollCase& c, std::ostream* os) { *os << c.name; }

class ScrollbarMoving : public SceneBehaviourTest, public ::testing::WithParamInterface<ScrollCase> {};

TEST_P(ScrollbarMoving, ScrollsToTheStoredProgress) {
  const ScrollCase& c = GetParam();
  if (c.stored >= 0) prefs->setInt(c.key, c.stored);
  // A stored 20 would scroll to 0.76, which no case expects, so reading the wrong key fails.
  prefs->setInt(std::string(c.key) == "levelstime" ? "levelsfuel" : "levelstime", 20);  // the other mode's
  Scrollbar* bar = nullptr;
  world.build([&] {
    bar = &world.create("Scrollbar").add<Scrollbar>();
    auto& s = world.create("Grid").add<scrollbarmoving>();
    s.ChangingSB = bar;
    s.levelstype = c.key;
  });
  EXPECT_FLOAT_EQ(bar->value(), c.value);
}

INSTANTIATE_TEST_SUITE_P(Progress, ScrollbarMoving,
                         ::testing::Values(ScrollCase{"TenLevels", "levelstime", 10, 0.38f},
                                           ScrollCase{"Fuel", "levelsfuel", 5, 0.19f},
                                           ScrollCase{"NeverPlayed", "levelstime", -1, 0.0f},
                                           ScrollCase{"TwentySix", "levelsfuel", 26, 26 * 0.038f},
                                           ScrollCase{"PastTheEnd", "levelstime", 29, 1.0f}),
                         byName);

TEST_F(SceneBehaviourTest, ScrollbarMovingRereadsTheKeyWhenShownAgain) {
  prefs->setInt("levelstime", 2);
  GameObject* grid = nullptr;
  Scrollbar* bar = nullptr;
  world.build([&] {
    bar = &world.create("Scrollbar").add<Scrollbar>();
    grid = &world.create("Grid");
    auto& s = grid->add<scrollbarmoving>();
    s.ChangingSB = bar;
    s.levelstype = "levelstime";
  });
  EXPECT_FLOAT_EQ(bar->value(), 0.076f);
  grid->setActive(false);
  // Changed while the grid is hidden, so the enabling below has to take the bar from 2 * 0.038 to
  // 3 * 0.038.
  prefs->setInt("levelstime", 3);
  grid->setActive(true);
  EXPECT_FLOAT_EQ(bar->value(), 0.114f);
}

}  // namespace
}  // namespace rf::test
