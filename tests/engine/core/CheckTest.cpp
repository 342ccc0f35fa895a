// The engine's checks: a failed one stops the run and says where and why, and a
// handle's generation makes a released slot unusable.
#include <gtest/gtest.h>

#include "engine/core/Check.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/World.hpp"

namespace rf {
namespace {

// The threadsafe style runs each death test in a freshly started copy of the test program. Without
// checks nothing would stop the run, so the tests are skipped.
class CheckTest : public ::testing::Test {
 protected:
  void SetUp() override {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    if (!kChecks) GTEST_SKIP() << "checks are compiled out of this build";
  }
};

TEST_F(CheckTest, AFailedAssertNamesFileConditionAndMeaning) {
  const int lanes = 3;
  // The text is a regular expression matched against the child's error output, hence the escaped
  // brackets.
  EXPECT_DEATH(RF_ASSERT(lanes == 4, "the road has four lanes"),
               "CheckTest.cpp:[0-9]+: check failed: the road has four lanes \\(lanes == 4\\)");
  RF_ASSERT(lanes == 3, "a passing check does nothing");
}

TEST_F(CheckTest, DereferencingADestroyedObjectsReferenceStopsTheRun) {
  World world(1);
  GameObject& o = world.create("car");
  ObjRef ref(o);
  world.destroy(o);
  // The reference only becomes empty once the frame has carried out the destruction.
  world.frame(0.02f);
  EXPECT_FALSE(ref);
  EXPECT_DEATH((void)ref->name(), "dereferenced an empty or destroyed reference");
}

TEST_F(CheckTest, ReleasingAnObjectSlotTwiceStopsTheRun) {
  int stand_in = 0;
  const uint32_t slot = ObjectSlots::acquire(reinterpret_cast<GameObject*>(&stand_in));
  // Read before the release, so that the lookup below asks with the generation the slot had while
  // in use.
  const uint32_t generation = ObjectSlots::generationOf(slot);
  ObjectSlots::release(slot);
  EXPECT_EQ(ObjectSlots::lookup(slot, generation), nullptr);
  EXPECT_DEATH(ObjectSlots::release(slot), "an object slot released twice");
}

}  // namespace
}  // namespace rf
