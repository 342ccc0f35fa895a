#include <gtest/gtest.h>

#include "engine/core/GameObject.hpp"
#include "engine/core/World.hpp"
#include "game/misc/autodestroy.hpp"
#include "game/misc/autodisable.hpp"
#include "tests/support/CaseName.hpp"

namespace rf::test {
namespace {

class TimedLifeTest : public ::testing::Test {
 protected:
  template <class B>
  GameObject& timed(float seconds, bool active = true) {
    GameObject* o = nullptr;
    world.build([&] {
      o = &world.create("Timed");
      o->add<B>().disabletime = seconds;
      o->setActive(active);
    });
    return *o;
  }
  // Runs frames of 0.1 s of real time until `seconds` of real time have passed.
  void runFor(float seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 10.0f + 0.5f); ++i) world.frame(0.1f);
  }
  World world;
};

// The life is counted in game time: slower or stopped at lower time scales.
struct LifeCase {
  const char* name;
  float scale;
  float aliveAt;  // real seconds
  float goneBy;   // real seconds; 0: never within the test
};

void PrintTo(const LifeCase& c, std::ostream* os) { *os << c.name; }

class AutodestroyLife : public TimedLifeTest, public ::testing::WithParamInterface<LifeCase> {};

TEST_P(AutodestroyLife, EndsAfterItsTimeInScaledTime) {
  const LifeCase& c = GetParam();
  world.setTimeScale(c.scale);
  ObjRef o(timed<autodestroy>(1.5f));
  runFor(c.aliveAt);
  EXPECT_TRUE(o);
  if (c.goneBy <= 0.0f) return;
  runFor(c.goneBy - c.aliveAt);
  EXPECT_FALSE(o);
}

INSTANTIATE_TEST_SUITE_P(Scales, AutodestroyLife,
                         ::testing::Values(LifeCase{"FullSpeed", 1.0f, 1.4f, 1.6f},
                                           LifeCase{"HalfSpeed", 0.5f, 2.9f, 3.1f},
                                           LifeCase{"Paused", 0.0f, 20.0f, 0.0f}),
                         byName);

TEST_F(TimedLifeTest, AnAutodestroyObjectWaitsForItsFirstShowing) {
  GameObject& o = timed<autodestroy>(1.0f, false);
  ObjRef ref(o);
  runFor(3.0f);
  ASSERT_TRUE(ref);
  o.setActive(true);
  runFor(0.9f);
  EXPECT_TRUE(ref);
  runFor(0.2f);
  EXPECT_FALSE(ref);
}

TEST_F(TimedLifeTest, AutodisableHidesAfterItsTime) {
  GameObject& o = timed<autodisable>(1.0f);
  runFor(0.9f);
  EXPECT_TRUE(o.activeSelf());
  runFor(0.2f);
  EXPECT_FALSE(o.activeSelf());
  EXPECT_FALSE(o.isDestroyed()) << "hidden, not destroyed";
}

// Each showing gets the full time, whatever happened to the earlier one.
TEST_F(TimedLifeTest, AutodisableIsReArmedOnEveryEnabling) {
  GameObject& o = timed<autodisable>(1.0f);
  runFor(1.1f);
  ASSERT_FALSE(o.activeSelf());
  o.setActive(true);  // shown again at 1.1 s
  runFor(0.9f);
  EXPECT_TRUE(o.activeSelf());
  runFor(0.2f);
  EXPECT_FALSE(o.activeSelf()) << "hidden again a second after the second showing";

  o.setActive(true);  // shown at 2.2 s, hidden early by someone else, shown again at 2.7 s
  runFor(0.3f);
  o.setActive(false);
  runFor(0.2f);
  o.setActive(true);
  runFor(0.7f);  // 1.2 s after the first of these showings
  EXPECT_TRUE(o.activeSelf()) << "the earlier showing's timer was dropped";
  runFor(0.4f);
  EXPECT_FALSE(o.activeSelf());
}

TEST_F(TimedLifeTest, AutodisableStandsStillWhilePaused) {
  GameObject& o = timed<autodisable>(1.0f);
  runFor(0.5f);
  world.setTimeScale(0.0f);
  runFor(5.0f);
  EXPECT_TRUE(o.activeSelf());
  world.setTimeScale(1.0f);
  runFor(0.6f);
  EXPECT_FALSE(o.activeSelf());
}

}  // namespace
}  // namespace rf::test
