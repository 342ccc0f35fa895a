/*
 * Checks what the road's trigger volumes do when the car meets them. The side triggers show
 * effects 3 and 4 for as long as the contact lasts. The finish ends the drive, slows time and,
 * after a delay in real time, calls the level-cleared handler. The mark ahead of the finish sets a
 * flag on the game manager and leaves the race running.
 */
#include "content/pickups/Pickups.hpp"
#include "tests/game/pickups/CarFixture.hpp"
#include "tests/support/CaseName.hpp"

namespace rf::test {
namespace {

using RoadTriggerTest = CarFixture;

struct SideCase {
  const char* name;
  bool left, right;
};

void PrintTo(const SideCase& c, std::ostream* os) { *os << c.name; }

class RoadSides : public CarFixture, public ::testing::WithParamInterface<SideCase> {};

TEST_P(RoadSides, ShowTheirEffectExactlyWhileTouched) {
  const SideCase& c = GetParam();
  GameObject& left = taggedTrigger("sideL");
  // Placed 60 units ahead so the two sides start apart and each is touched on purpose.
  GameObject& right = taggedTrigger("sideR", Vec3(0.0f, 0.0f, 60.0f));
  if (c.left) touch(left);
  if (c.right) touch(right);
  frames(3);
  EXPECT_EQ(effect(3)->activeSelf(), c.left);
  EXPECT_EQ(effect(4)->activeSelf(), c.right);
  // Switched off by hand so that the next frame proves the effect is shown on every step of
  // contact, not just on entry.
  effect(3)->setActive(false);
  effect(4)->setActive(false);
  frame();
  EXPECT_EQ(effect(3)->activeSelf(), c.left) << "every step inside shows it again";
  EXPECT_EQ(effect(4)->activeSelf(), c.right);
  leave(left);
  // Both sides are left in every case, so leaving one that was never touched must also end with
  // its effect off.
  leave(right);
  EXPECT_FALSE(effect(3)->activeSelf());
  EXPECT_FALSE(effect(4)->activeSelf());
  for (size_t i : {0u, 1u, 2u}) EXPECT_FALSE(effect(i)->activeSelf()) << "effect " << i;
}

INSTANTIATE_TEST_SUITE_P(Sides, RoadSides,
                         ::testing::Values(SideCase{"Left", true, false}, SideCase{"Right", false, true},
                                           SideCase{"BothAtOnce", true, true}),
                         byName);

TEST_F(RoadTriggerTest, TheFinishStopsTheRaceAndRunsOutAtHalfSpeedForTwoRealSeconds) {
  GameObject& finish = world.instantiate(makeFinishPoint, Vec3(0.0f, 0.0f, 300.0f), identityRotation());
  ASSERT_TRUE(finish.compareTag("FinishPoint"));
  ASSERT_FALSE(finish.child(1)->activeSelf());
  bool cleared = false;
  // The replacement just records the call, which keeps the level-cleared page out of this test. It
  // captures a local by reference, so it must not run after the test body ends.
  gm->replaceHandler("LevelClearedfn", [&] { cleared = true; });
  finish.transform().setPosition(Vec3(0.0f, 0.0f, 0.5f));
  frame();
  EXPECT_TRUE(gm->showonce);
  EXPECT_TRUE(gm->isGameComplete);
  EXPECT_FALSE(GameManagerGP::gamestarted);
  EXPECT_TRUE(finish.child(1)->activeSelf()) << "the finish effect";
  EXPECT_FLOAT_EQ(world.timeScale(), 0.5f);

  // The frame of contact plus 95 more make 1.92 s. Counted in game time at half speed this would
  // be about 0.96 s, and the change expected by 2.12 s would still be far off.
  frames(95);  // 1.92 s of real time
  EXPECT_FLOAT_EQ(world.timeScale(), 0.5f);
  EXPECT_FALSE(cleared);
  frames(10);
  EXPECT_FLOAT_EQ(world.timeScale(), 1.0f);
  EXPECT_TRUE(cleared);
}

TEST_F(RoadTriggerTest, TheMarkBeforeTheFinishKeepsTheRoadBehind) {
  GameObject& finish = world.instantiate(makeFinishPoint, Vec3(0.0f, 0.0f, 300.0f), identityRotation());
  GameObject* before = finish.child(2);
  ASSERT_TRUE(before->compareTag("beforeFinish"));
  EXPECT_LT(before->transform().position().z, 300.0f);
  // The mark is a child of the finish and moves with it, so putting the finish this far ahead
  // brings the mark to the car while the finish itself stays out of contact.
  finish.transform().setPosition(Vec3(0.0f, 0.0f, kBeforeFinishDistance));
  frame();
  EXPECT_TRUE(gm->notGenerated);
  EXPECT_TRUE(GameManagerGP::gamestarted) << "only the finish itself ends the drive";
  EXPECT_FALSE(gm->isGameComplete);
}

}  // namespace
}  // namespace rf::test
