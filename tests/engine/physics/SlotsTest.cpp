// Names of colliders and contacts: a released name reads as gone however the
// slot is used afterwards, and releasing under a stale name is caught.
#include <gtest/gtest.h>

#include "engine/physics/Slots.hpp"

namespace rf {
namespace {

TEST(Slots, AReleasedNameStaysGoneWhenItsSlotIsReused) {
  Slots slots;
  const SlotRef first = slots.acquire();
  const SlotRef second = slots.acquire();
  EXPECT_TRUE(slots.live(first));
  EXPECT_FALSE(slots.live(SlotRef{}));
  slots.release(first);
  EXPECT_FALSE(slots.live(first));
  EXPECT_TRUE(slots.live(second));
  const SlotRef reused = slots.acquire();
  EXPECT_EQ(reused.index, first.index) << "a free slot is taken again";
  EXPECT_TRUE(slots.live(reused));
  EXPECT_FALSE(slots.live(first)) << "the old name does not read the new occupant";
  EXPECT_EQ(slots.liveCount(), 2u);
}

TEST(Slots, ReleasingUnderAStaleNameStopsTheRun) {
  if (!kChecks) GTEST_SKIP() << "checks are compiled out of this build";
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  Slots slots;
  const SlotRef name = slots.acquire();
  slots.release(name);
  EXPECT_DEATH(slots.release(name), "a physics slot released twice or under a stale name");
}

}  // namespace
}  // namespace rf
