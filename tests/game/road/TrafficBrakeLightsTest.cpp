// A traffic car's brake lights glow while it slows or waits to pull out, and
// its indicator blinks through the whole lane change.
#include "engine/scene/RenderModel.hpp"
#include "game/road/TrafficBrakeLights.hpp"
#include "tests/game/road/TrafficFixture.hpp"

namespace rf::test {

namespace {

class BrakeLights : public TrafficFixture {
 protected:
  BrakeLights() {
    spawner();
    move->maxSpeed = 200;  // above the speed band: a car keeps the speed it is given
  }
  // The player drives past every car, which leaves the road as the game removes it.
  void removeCars() {
    placePlayer(2000);
    step(2);
    placePlayer(0);
  }
  static Vec3 lampGlow(const Car_Traffic_Script& c) {
    return c.gameObject().get<TrafficBrakeLights>()->lamps.front()->material.emissive;
  }
  static bool braking(const Car_Traffic_Script& c) {
    return c.gameObject().get<TrafficBrakeLights>()->braking();
  }
  // Every lamp of the car's indicator blinks while shown.
  static bool blinks(const ObjRef& indicator) {
    const auto lamps = indicator->getAll<MeshRenderer>();
    for (const MeshRenderer* m : lamps)
      if (!(m->material.blinkRate > 0.0f)) return false;
    return !lamps.empty();
  }
};

TEST_F(BrakeLights, EveryBodyTypeBrightensItsTailLampsWhileBraking) {
  for (size_t i = 0; i < fleet.size(); ++i) {
    Car_Traffic_Script& c = car({5, 0, 200}, false, static_cast<int>(i));
    auto* lights = c.gameObject().get<TrafficBrakeLights>();
    ASSERT_TRUE(lights) << "vehicle " << i;
    ASSERT_GE(lights->lamps.size(), 2u) << "vehicle " << i;
    const Vec3 steady = lampGlow(c);
    step(3);
    EXPECT_FALSE(braking(c)) << "vehicle " << i;
    c.speed -= 3.0f;
    step();
    ASSERT_TRUE(braking(c)) << "vehicle " << i;
    EXPECT_GT(lampGlow(c).r, 3.0f * steady.r) << "braking, the tail lamps glow brighter";
    run(1.0f);
    EXPECT_EQ(lampGlow(c), steady) << "and back to their own glow after";
    removeCars();
  }
}

TEST_F(BrakeLights, HeldUpBehindACarTheyGlowUntilTheChangeBeginsAndTheIndicatorBlinksThroughIt) {
  Car_Traffic_Script& slow = car({5, 0, 209}, false, 2);
  slow.speed = 30;
  Car_Traffic_Script& c = car({5, 0, 200});
  step();
  ASSERT_TRUE(c.rightIndicator->activeSelf()) << "held up: it signals towards lane 4";
  EXPECT_TRUE(braking(c));
  run(1.5f);
  EXPECT_TRUE(braking(c)) << "still waiting to pull out, long after the slow-down itself";
  run(0.6f);
  ASSERT_TRUE(c.isChangeLane);
  step();
  EXPECT_FALSE(braking(c)) << "pulling out, it no longer brakes";
  EXPECT_TRUE(c.rightIndicator->activeSelf());
  EXPECT_TRUE(blinks(c.rightIndicator));
  run(2.1f);
  EXPECT_FALSE(c.isChangeLane);
  EXPECT_FALSE(c.rightIndicator->activeSelf()) << "in its new lane";
  EXPECT_FALSE(braking(c));
}

TEST_F(BrakeLights, ASlowDownLightsThemForAMoment) {
  const struct {
    const char* what;
    bool playerAhead;  // else the car's speed falls
  } cases[] = {{"speed falls", false}, {"the player ahead", true}};
  for (const auto& k : cases) {
    SCOPED_TRACE(k.what);
    Car_Traffic_Script& c = car({5, 0, 300});
    step(2);
    ASSERT_FALSE(braking(c));
    if (k.playerAhead)
      placePlayer(c.transform().position().z + 6.0f, 5.0f);
    else
      c.speed -= 3.0f;
    step(2);
    EXPECT_TRUE(braking(c));
    placePlayer(0.0f);
    run(1.0f);
    EXPECT_FALSE(braking(c)) << "off again once the car drives on";
    removeCars();
  }
}

TEST_F(BrakeLights, AStoppedCarKeepsThemOnAndACrashedOneHasThemOff) {
  gm->isGameover = true;
  Car_Traffic_Script& c = car({5, 0, 200});
  placePlayer(206, 5);
  step(2);
  ASSERT_TRUE(c.isCarStop);
  placePlayer(100);
  run(2.0f);
  EXPECT_TRUE(braking(c)) << "standing behind where the player stopped";
  c.moveup = true;
  step();
  EXPECT_FALSE(braking(c));
}

}  // namespace
}  // namespace rf::test
