// A traffic car: the speed band, lane changes within the pair, side blocking,
// the slow-down for a stopped player, removal, the crash and the wheels.
#include <cmath>

#include "engine/ui/Ui.hpp"
#include "game/road/FrontCollider.hpp"
#include "tests/game/road/TrafficFixture.hpp"
#include "tests/support/CaseName.hpp"

namespace rf::test {
namespace {

ClipPtr oneSecond() {
  auto clip = std::make_shared<AudioClip>();
  clip->samples.assign(44100, 0.0f);
  return clip;
}

class CarTest : public TrafficFixture {
 protected:
  CarTest() { spawner(); }  // counts the cars; its cap of 0 keeps it from adding any
};

struct Band {
  float maxSpeed;
  float trafficSpeed;
};
void PrintTo(const Band& b, std::ostream* os) {
  *os << "top speed " << b.maxSpeed << ", traffic " << b.trafficSpeed;
}
class SpeedBand : public TrafficFixture, public ::testing::WithParamInterface<Band> {};

TEST_P(SpeedBand, FollowsThePlayersTopSpeed) {
  spawner();
  move->maxSpeed = GetParam().maxSpeed;
  Car_Traffic_Script& c = car({5, 0, 100});
  const float z = c.transform().position().z;
  step();
  EXPECT_FLOAT_EQ(c.speed, GetParam().trafficSpeed);
  // The car moves at the band's speed in the same frame.
  EXPECT_NEAR(c.transform().position().z - z, GetParam().trafficSpeed * 0.5f * kFrame, 1e-3);
}

INSTANTIATE_TEST_SUITE_P(Table, SpeedBand,
                         ::testing::Values(Band{74.9f, 50}, Band{75, 55}, Band{119.9f, 99.9f}, Band{120, 90},
                                           Band{199, 169}, Band{200, 60}, Band{250, 60}),
                         namedBy([](const Band& b) { return caseName("TopSpeed", b.maxSpeed); }));

TEST_F(CarTest, OncomingCarsDriveTowardsThePlayerAndNeverRunTheSlowDown) {
  Car_Traffic_Script& ahead = car({10, 0, 300});
  Car_Traffic_Script& oncoming = car({-5, 0, 300}, true);
  EXPECT_TRUE(ahead.isInvoking("ResetSpeedRepeat"));
  EXPECT_FALSE(oncoming.isInvoking("ResetSpeedRepeat"));
  const float z = oncoming.transform().position().z;
  step(60);
  EXPECT_NEAR(oncoming.transform().position().z, z - 25.0f, 0.1f);
}

TEST_F(CarTest, ResetSpeedRepeatSlowsCarsFarAheadOfAStoppedPlayer) {
  move->maxSpeed = 200;  // above the band, so the slow-down shows
  move->currentSpeed = 5;
  Car_Traffic_Script& c = car({5, 0, 400});
  gm->gamestarted = false;  // keep the car where it is
  run(4.9f);
  EXPECT_FLOAT_EQ(c.speed, 60);
  run(0.2f);
  EXPECT_FLOAT_EQ(c.speed, 57);
  run(8);
  EXPECT_FLOAT_EQ(c.speed, 54);
  move->currentSpeed = 30;  // the player drives again: back to the original speed
  run(8);
  EXPECT_FLOAT_EQ(c.speed, 60);
}

TEST_F(CarTest, ResetSpeedRepeatStopsLoweringAtFiveOrLess) {
  move->maxSpeed = 200;
  move->currentSpeed = 0;
  Car_Traffic_Script& c = car({5, 0, 400});
  GameManagerGP::gamestarted = false;
  c.speed = 7;
  run(5.1f);
  EXPECT_FLOAT_EQ(c.speed, 4);
  run(8);
  EXPECT_FLOAT_EQ(c.speed, 4);
}

struct LaneCase {
  float fromX, toX;
  bool leftIndicator;
};
void PrintTo(const LaneCase& c, std::ostream* os) {
  *os << "x " << c.fromX << " to " << c.toX << (c.leftIndicator ? ", left" : ", right") << " indicator";
}
class LaneChange : public TrafficFixture, public ::testing::WithParamInterface<LaneCase> {};

TEST_P(LaneChange, StaysWithinItsPairWithTheIndicatorOn) {
  spawner();
  const LaneCase lc = GetParam();
  Car_Traffic_Script& c = car({lc.fromX, 0, 200});
  c.FrontGameObjectMethodForTraffic();
  GameObject* indicator = (lc.leftIndicator ? c.leftIndicator : c.rightIndicator).get();
  GameObject* other = (lc.leftIndicator ? c.rightIndicator : c.leftIndicator).get();
  EXPECT_TRUE(indicator->activeSelf());
  EXPECT_FALSE(other->activeSelf());
  run(1.9f);
  EXPECT_FALSE(c.isChangeLane);
  EXPECT_FLOAT_EQ(c.transform().position().x, lc.fromX);
  run(0.2f);
  EXPECT_TRUE(c.isChangeLane);
  run(1.0f);
  const float mid = c.transform().position().x;
  EXPECT_GT(std::abs(mid - lc.fromX), 1.0f);
  EXPECT_LT(std::abs(mid - lc.fromX), 4.0f);
  run(1.1f);
  EXPECT_FALSE(c.isChangeLane);
  // Arrival is judged to a millionth of the lane's x.
  EXPECT_NEAR(c.transform().position().x, lc.toX, 1e-5);
  EXPECT_FALSE(indicator->activeSelf());
  EXPECT_EQ(c.changeLaneTimer, 0.0f);
}

INSTANTIATE_TEST_SUITE_P(Pairs, LaneChange,
                         ::testing::Values(LaneCase{-5, 0, false}, LaneCase{0, -5, true},
                                           LaneCase{5, 10, false}, LaneCase{10, 5, true}),
                         namedBy([](const LaneCase& c) { return caseName("FromX", c.fromX, "To", c.toX); }));

TEST_F(CarTest, ABlockedSidePausesTheChangeUntilItClears) {
  Car_Traffic_Script& c = car({0, 0, 200});
  c.FrontGameObjectMethodForTraffic();
  run(2.5f);
  const float x = c.transform().position().x;
  ASSERT_LT(x, 0.0f);
  c.isLeft = false;  // as a "Right" volume beside it would
  run(1.0f);
  EXPECT_FLOAT_EQ(c.transform().position().x, x);
  c.isLeft = true;
  run(2.0f);
  EXPECT_NEAR(c.transform().position().x, -5.0f, 1e-5);
}

TEST_F(CarTest, ACarOffTheLanesNeverChangesLane) {
  Car_Traffic_Script& c = car({2.5f, 0, 200});
  c.FrontGameObjectMethodForTraffic();
  EXPECT_FALSE(c.leftIndicator->activeSelf());
  EXPECT_FALSE(c.rightIndicator->activeSelf());
  run(5);
  EXPECT_FLOAT_EQ(c.transform().position().x, 2.5f);
}

TEST_F(CarTest, ACarAlongsideBlocksTheChangeThroughItsSideVolumes) {
  Car_Traffic_Script& c = car({0, 0, 200});
  Car_Traffic_Script& beside = car({-5, 0, 200}, false, 1);
  step(2);
  EXPECT_FALSE(c.isLeft);
  EXPECT_FALSE(beside.isRight);
  c.FrontGameObjectMethodForTraffic();
  run(3);
  EXPECT_FLOAT_EQ(c.transform().position().x, 0.0f);
}

TEST_F(CarTest, ThePlayerBlocksBothSides) {
  Car_Traffic_Script& c = car({5, 0, 200});
  placePlayer(200, 7.5f);
  step(2);
  EXPECT_FALSE(c.isLeft);
  EXPECT_FALSE(c.isRight);
  placePlayer(100);
  step(2);
  EXPECT_TRUE(c.isLeft);
  EXPECT_TRUE(c.isRight);
}

// Held up by a slow car in its own lane, a car changes lane past it, with other
// cars around it on the road. Oncoming cars drive towards lower z, and their own
// left is the road's right.
struct HeldUp {
  float fromX, toX;
  bool oncoming;
  const char* name;
};
void PrintTo(const HeldUp& c, std::ostream* os) { *os << c.name; }
class HeldUpCar : public TrafficFixture, public ::testing::WithParamInterface<HeldUp> {
 protected:
  HeldUpCar() { spawner(); }
  float ahead(float z, float by) const { return GetParam().oncoming ? z - by : z + by; }
  Car_Traffic_Script& carAt(float x, float z, int index = 0) {
    return car({x, 0, z}, GetParam().oncoming, index);
  }
  // Starts the follower right behind a slow car; returns the follower.
  Car_Traffic_Script& followSlowCar() {
    carAt(GetParam().fromX, ahead(200, 9), 2);
    Car_Traffic_Script& c = carAt(GetParam().fromX, 200);
    EXPECT_TRUE(c.isInvoking("IsChangeLaneTrue"));
    return c;
  }
  float x(const Car_Traffic_Script& c) const { return c.transform().position().x; }
  // Runs until the change is under way (the 2 s wait after the contact, and a little).
  void untilMoving(Car_Traffic_Script& c) {
    run(2.0f);
    ASSERT_TRUE(c.isChangeLane);
    run(0.5f);
    ASSERT_NE(x(c), GetParam().fromX);
  }
  void expectArrived(const Car_Traffic_Script& c) const {
    EXPECT_FALSE(c.isChangeLane);
    EXPECT_NEAR(x(c), GetParam().toX, 1e-5);
    EXPECT_FALSE(c.leftIndicator->activeSelf());
    EXPECT_FALSE(c.rightIndicator->activeSelf());
  }
};

TEST_P(HeldUpCar, ChangesLaneInTwoSecondsPastTheCarItFollowsAndCarsAcrossTheRoad) {
  // A car alongside on the side away from the change (the other pair's lane) blocks nothing.
  const float across = GetParam().fromX + (GetParam().fromX - GetParam().toX);
  Car_Traffic_Script& side = carAt(across, 200, 1);
  Car_Traffic_Script& c = followSlowCar();
  untilMoving(c);
  run(1.6f);  // 2 s after it began to move, and a frame
  expectArrived(c);
  // Nothing but a held-up car moves sideways; every car rests on a lane centre.
  EXPECT_FLOAT_EQ(x(side), across);
}

TEST_P(HeldUpCar, PausesOnlyWhileACarIsBesideIt) {
  Car_Traffic_Script& c = followSlowCar();
  Car_Traffic_Script& other = carAt(GetParam().toX, 160, 1);  // far behind in the target lane
  untilMoving(c);
  auto placeOther = [&](float z) {
    other.transform().setPosition({GetParam().toX, 0, z});
    step();
  };
  placeOther(c.transform().position().z);  // alongside: the change waits where it is
  const float paused = x(c);
  run(1.0f);
  EXPECT_EQ(x(c), paused);
  EXPECT_TRUE(c.isChangeLane);
  placeOther(ahead(c.transform().position().z, -40));  // gone: the change goes on
  run(1.6f);
  expectArrived(c);
}

INSTANTIATE_TEST_SUITE_P(Lanes, HeldUpCar,
                         ::testing::Values(HeldUp{0, -5, false, "Lane2To1"}, HeldUp{5, 10, false, "Lane3To4"},
                                           HeldUp{-5, 0, false, "Lane1To2"}, HeldUp{10, 5, false, "Lane4To3"},
                                           HeldUp{0, -5, true, "OncomingLane2To1"},
                                           HeldUp{-5, 0, true, "OncomingLane1To2"}),
                         byName);

TEST_F(CarTest, TheFrontSensorTakesTheSpeedOfASlowerCarAheadAndStartsAChange) {
  move->maxSpeed = 200;
  Car_Traffic_Script& slow = car({5, 0, 209}, false, 2);
  slow.speed = 30;
  Car_Traffic_Script& c = car({5, 0, 200});
  step();
  EXPECT_FLOAT_EQ(c.speed, 29.5f);
  EXPECT_TRUE(c.rightIndicator->activeSelf());
  EXPECT_TRUE(c.isInvoking("IsChangeLaneTrue"));
}

TEST_F(CarTest, TheFrontSensorStopsForThePlayerAndHoldsWhenTheGameIsOver) {
  move->maxSpeed = 200;
  gm->isGameover = true;
  Car_Traffic_Script& c = car({5, 0, 200});
  placePlayer(206, 5);
  step(2);
  EXPECT_FLOAT_EQ(c.speed, 0);
  EXPECT_TRUE(c.isCarStop);
  const Vec3 p = c.transform().position();
  placePlayer(100);
  step(30);
  EXPECT_EQ(c.transform().position(), p);
}

// --- removal

TEST_F(CarTest, RemovedWhenFarBehindOrFarAhead) {
  GameManagerGP::gamestarted = false;  // the cars stand where they are put
  placePlayer(100);
  for (float z : {74.0f, 76.0f, 1101.0f, 1099.0f}) world.instantiate(fleet[0], {5, 0, z}, identityRotation());
  step();
  std::vector<float> kept;
  for (Car_Traffic_Script* c : liveCars()) kept.push_back(c->transform().position().z);
  EXPECT_EQ(kept, (std::vector<float>{76.0f, 1099.0f}));
  EXPECT_EQ(t->carLimitForTraffic, 2);
}

TEST_F(CarTest, LevelCompletionRemovesEveryCarNotFlyingOff) {
  Car_Traffic_Script& a = car({5, 0, 200});
  car({0, 0, 220});
  Car_Traffic_Script& hit = car({10, 0, 240});
  hit.onCollisionBegin(playerCollider());
  ASSERT_EQ(t->carLimitForTraffic, 2);
  gm->isGameComplete = true;
  step();
  EXPECT_EQ(liveCars().size(), 1u);
  EXPECT_EQ(liveCars()[0], &hit);
  EXPECT_EQ(t->carLimitForTraffic, 0);
  (void)a;
}

// --- the crash

TEST_F(CarTest, ACrashThrowsTheCarOffCostsALifeAndLowersTheHealthBar) {
  Image* bar = nullptr;
  GameObject* container = nullptr;
  world.build([&] {
    GameObject& b = world.create("healthbar");
    bar = &b.add<Image>();
    container = &world.create("HealthContainer");
    container->setTag("healthcontainer");
    container->add<RectTransform>();
  });
  gm->healthbar = Ref<Image>(bar);
  gm->health_animation = [](World& w) -> GameObject& {
    GameObject& o = w.create("HealthFlyIn");
    o.add<RectTransform>().anchoredPosition = {1, 2};
    return o;
  };
  world.build([&] {
    GameObject& s = world.create("hit", &script->gameObject());
    script->car_hit_source = Ref<AudioSource>(s.add<AudioSource>());
    script->car_hit_source->clip = oneSecond();
  });
  placePlayer(0);
  Car_Traffic_Script& c = car({2.5f, 0, 3});  // overlapping the player
  step(2);
  EXPECT_TRUE(c.moveup);
  EXPECT_TRUE(c.gameObject().child(0)->activeSelf());
  EXPECT_EQ(t->carLimitForTraffic, 0);
  EXPECT_TRUE(script->car_hit_source->isPlaying());
  EXPECT_EQ(platform().vibrations, 1);
  EXPECT_EQ(gm->reviveChances, 3);
  ASSERT_EQ(container->childCount(), 1u);
  EXPECT_EQ(container->child(0)->get<RectTransform>()->anchoredPosition, Vec2(465, -325));
  EXPECT_FLOAT_EQ(bar->fillAmount(), 1.0f);
  run(0.4f);
  EXPECT_FLOAT_EQ(bar->fillAmount(), 0.75f);
  // Flying off: up, to the right and forward.
  const Vec3 p = c.transform().position();
  step();
  const Vec3 q = c.transform().position();
  EXPECT_GT(q.y, p.y);
  EXPECT_GT(q.x, p.x);
  // Not removed by distance while flying; gone 3 s after the crash.
  placePlayer(2000);
  run(2.0f);
  EXPECT_EQ(liveCars().size(), 1u);
  run(0.7f);
  EXPECT_TRUE(liveCars().empty());
  EXPECT_EQ(t->carLimitForTraffic, 0);
}

TEST_F(CarTest, ACrashUnderNitroOnlyPlaysTheSoundAndThrowsTheCarOff) {
  world.build([&] {
    GameObject& s = world.create("hit", &script->gameObject());
    script->car_hit_source = Ref<AudioSource>(s.add<AudioSource>());
    script->car_hit_source->clip = oneSecond();
  });
  Image* bar = nullptr;
  world.build([&] { bar = &world.create("healthbar").add<Image>(); });
  gm->healthbar = Ref<Image>(bar);
  script->Nos_activated = true;
  Car_Traffic_Script& c = car({10, 0, 300});
  c.onCollisionBegin(playerCollider());
  EXPECT_TRUE(script->car_hit_source->isPlaying());
  run(1);
  EXPECT_TRUE(c.moveup);
  EXPECT_EQ(t->carLimitForTraffic, 0);
  EXPECT_EQ(gm->reviveChances, 4);
  EXPECT_EQ(platform().vibrations, 0);
  EXPECT_FLOAT_EQ(bar->fillAmount(), 1.0f);
}

TEST_F(CarTest, ASecondCollisionWhileFlyingOffCountsAgain) {
  Car_Traffic_Script& c = car({10, 0, 300});
  c.onCollisionBegin(playerCollider());
  step();
  c.onCollisionBegin(playerCollider());
  EXPECT_EQ(gm->reviveChances, 2);
  EXPECT_EQ(t->carLimitForTraffic, -1);
  EXPECT_EQ(platform().vibrations, 2);
}

TEST_F(CarTest, OnlyThePlayerCausesACrash) {
  Car_Traffic_Script& a = car({5, 0, 300});
  Car_Traffic_Script& b = car({5, 0, 302}, false, 1);
  step(2);
  EXPECT_FALSE(a.moveup);
  EXPECT_FALSE(b.moveup);
  EXPECT_EQ(gm->reviveChances, 4);
}

// --- wheels

struct WheelCase {
  int wheelNumber;
  int turning;
};
void PrintTo(const WheelCase& c, std::ostream* os) {
  *os << c.wheelNumber << " wheels, " << c.turning << " turn";
}
class Wheels : public TrafficFixture, public ::testing::WithParamInterface<WheelCase> {};

TEST_P(Wheels, TurnByTheWheelFactorTimesSpeedEachFrame) {
  spawner();
  Car_Traffic_Script& c = car({5, 0, 300}, false, 15);  // a box truck: six wheels
  std::vector<Transform*> wheels;
  for (auto& w : c.t)
    if (w) wheels.push_back(w.get());
  ASSERT_EQ(wheels.size(), 6u);
  c.wheelNumber = GetParam().wheelNumber;
  for (Transform* w : wheels) w->setLocalRotation(identityRotation());
  step();
  for (size_t i = 0; i < wheels.size(); ++i) {
    const float angle = glm::degrees(glm::angle(wheels[i]->localRotation()));
    const float expected = static_cast<int>(i) < GetParam().turning ? 6.0f * 50.0f : 0.0f;
    EXPECT_NEAR(angle, expected, 0.05f) << "wheel " << i + 1;
  }
}

INSTANTIATE_TEST_SUITE_P(Counts, Wheels,
                         ::testing::Values(WheelCase{6, 6}, WheelCase{4, 4}, WheelCase{2, 2}, WheelCase{5, 0},
                                           WheelCase{7, 0}, WheelCase{0, 0}),
                         namedBy([](const WheelCase& c) { return caseName(c.wheelNumber, "Wheels"); }));

TEST_F(CarTest, BusWheelsTurnSlowerThanCarWheels) {
  Car_Traffic_Script& bus = car({5, 0, 300}, false, 6);
  ASSERT_TRUE(bus.isBus);
  Transform* w = bus.t[0].get();
  w->setLocalRotation(identityRotation());
  step();
  EXPECT_NEAR(glm::degrees(glm::angle(w->localRotation())), 5.0f * 50.0f, 0.05f);
}

// The turn is built once per speed: each frame must still turn the wheels exactly as a
// rotation made afresh from that frame's speed would, whatever the speed did before.
TEST_F(CarTest, WheelsFollowEverySpeedChangeExactly) {
  Car_Traffic_Script& c = car({5, 0, 300});
  Transform* w = c.t[0].get();
  for (float maxSpeed : {60.0f, 60.0f, 100.0f, 150.0f, 150.0f, 60.0f, 250.0f}) {
    move->maxSpeed = maxSpeed;
    if (maxSpeed >= 200.0f) c.speed = 33.0f;  // above the band the speed is left as it is
    const Quat before = w->localRotation();
    step();
    const Quat expected = glm::normalize(before * quatFromEuler(Vec3(6.0f * c.speed, 0.0f, 0.0f)));
    const Quat q = w->localRotation();
    EXPECT_TRUE(q.x == expected.x && q.y == expected.y && q.z == expected.z && q.w == expected.w)
        << "top speed " << maxSpeed;
  }
}

}  // namespace
}  // namespace rf::test
