/*
 * Checks the car's wheel behaviour: the spinning wheels, the brake lights, the reset at start and
 * the clean-up after a crash. The fixture creates twelve wheel objects and puts them in the
 * behaviour's twelve slots, so a test can see which ones turned. Most tests set fields on the
 * behaviour or the driving controller, run a frame and read the transforms or active flags.
 * Settings that the behaviour reads at its start must be in place before the first frame.
 */
#include <array>
#include <string>
#include <vector>

#include "tests/game/pickups/CarFixture.hpp"
#include "tests/support/CaseName.hpp"

namespace rf::test {
namespace {

class WheelTest : public CarFixture {
 protected:
  WheelTest() {
    for (size_t i = 0; i < all.size(); ++i) {
      all[i] = &world.create("Wheel" + std::to_string(i + 1), car);
      *slots()[i] = all[i];
    }
  }
  // Gives the twelve separately named fields an order, so that the constructor can fill them in a
  // loop. The pointers lead into the wheel behaviour and hold only while it exists.
  std::array<ObjRef*, 12> slots() {
    PlayerWheelRotation& r = *wheels;
    return {&r.t1, &r.t2, &r.t3, &r.t4, &r.t5, &r.t6, &r.t7, &r.t8, &r.t9, &r.t10, &r.t11, &r.t12};
  }
  // Degrees each wheel turned about its own x axis.
  std::vector<float> turns() const {
    std::vector<float> out;
    for (const GameObject* w : all) out.push_back(w->transform().localEuler().x);
    return out;
  }
  // Entry i is the object in slot t(i + 1).
  std::array<GameObject*, 12> all{};
};

struct CountCase {
  int wheelNumber;
  // Equals wheelNumber for the layouts 2, 3, 4, 6, 8, 10 and 12. For other numbers it is 0: 5
  // wheels spin none, not the first four.
  int spinning;
};

void PrintTo(const CountCase& c, std::ostream* os) {
  *os << c.wheelNumber << " wheels, " << c.spinning << " spin";
}

class WheelCount : public WheelTest, public ::testing::WithParamInterface<CountCase> {};

TEST_P(WheelCount, SpinsTheFirstWheelsOnlyForAKnownLayout) {
  wheels->wheelNumber = GetParam().wheelNumber;
  move->currentSpeed = 5.0f;
  frame();
  const std::vector<float> t = turns();
  // Wheels past the count must stay at 0, so with 4 wheels t1 to t4 read 30 degrees and t5 to t12
  // read 0.
  for (int i = 0; i < 12; ++i)
    EXPECT_NEAR(t[static_cast<size_t>(i)], i < GetParam().spinning ? 30.0f : 0.0f, 1e-3f) << "t" << i + 1;
}

INSTANTIATE_TEST_SUITE_P(Layouts, WheelCount,
                         ::testing::Values(CountCase{2, 2}, CountCase{3, 3}, CountCase{4, 4}, CountCase{6, 6},
                                           CountCase{8, 8}, CountCase{10, 10}, CountCase{12, 12},
                                           CountCase{1, 0}, CountCase{5, 0}, CountCase{7, 0},
                                           CountCase{11, 0}, CountCase{13, 0}, CountCase{0, 0},
                                           CountCase{-4, 0}),
                         namedBy([](const CountCase& c) { return caseName(c.wheelNumber, "Wheels"); }));

struct KindCase {
  const char* name;
  // isCar wins when both are set, and with neither set the wheels stand still.
  bool isCar, isBus;
  float perFrame;  // degrees at speed 5
};

void PrintTo(const KindCase& c, std::ostream* os) { *os << c.name; }

class VehicleKind : public WheelTest, public ::testing::WithParamInterface<KindCase> {};

TEST_P(VehicleKind, SetsTheTurnPerFrameAtStartAndItIsNotScaledByFrameTime) {
  // Both flags are set before the first frame because the turn per frame is chosen at start.
  wheels->isCar = GetParam().isCar;
  wheels->isBus = GetParam().isBus;
  move->currentSpeed = 5.0f;
  frame(0.01f);
  frame(0.05f);
  // Two frames of different length turn the wheel equally: a car reaches 2 * 30 = 60 degrees and a
  // bus 50. Scaling by frame time would make the second turn five times the first.
  EXPECT_NEAR(wheels->t1->transform().localEuler().x, std::fmod(2 * GetParam().perFrame, 360.0f), 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Kinds, VehicleKind,
                         ::testing::Values(KindCase{"Car", true, false, 30.0f},
                                           KindCase{"Bus", false, true, 25.0f},
                                           KindCase{"CarAndBus", true, true, 30.0f},
                                           KindCase{"Neither", false, false, 0.0f}),
                         byName);

TEST_F(WheelTest, KeepsTheModelCentredAndCountsFromZeroAtStart) {
  // The start must overwrite this 40, and of the position below only x goes to 0 while y and z are
  // kept.
  wheels->closeCalls = 40;
  car->transform().setLocalPosition(Vec3(1.5f, 0.2f, 0.3f));
  frame();
  EXPECT_EQ(wheels->closeCalls, 0);
  EXPECT_EQ(car->transform().localPosition(), Vec3(0.0f, 0.2f, 0.3f));
  EXPECT_EQ(move->closeCallsText->text, "0");
}

// Scenes may give fewer than the two lights the behaviour switches.
struct LightCase {
  size_t lights;
  bool brake;
};

// Serves both the failure output and the names of the test cases.
std::string lightsLabel(const LightCase& c) {
  return std::to_string(c.lights) + " lights, " + (c.brake ? "braking" : "released");
}

void PrintTo(const LightCase& c, std::ostream* os) { *os << lightsLabel(c); }

class BrakeLights : public WheelTest, public ::testing::WithParamInterface<LightCase> {};

TEST_P(BrakeLights, FollowTheBrakeFrameByFrame) {
  std::vector<GameObject*> lamps;
  for (size_t i = 0; i < 3; ++i) lamps.push_back(&world.create("Lamp" + std::to_string(i), car));
  for (size_t i = 0; i < GetParam().lights; ++i) wheels->brakeLight.emplace_back(lamps[i]);
  // Lamps begin in the state opposite to the one the brake asks for, so a lamp that was never
  // switched can be told from one that was.
  for (GameObject* l : lamps) l->setActive(!GetParam().brake);
  move->isBrake = GetParam().brake;
  frame();
  for (size_t i = 0; i < 3; ++i) {
    // Only listed lamps are switched, and of those only the first two: with three lights and the
    // brake on, lamps 0 and 1 light up and lamp 2 stays dark.
    const bool switched = i < GetParam().lights && i < 2;
    EXPECT_EQ(lamps[i]->activeSelf(), switched ? GetParam().brake : !GetParam().brake) << "lamp " << i;
  }
}

INSTANTIATE_TEST_SUITE_P(Lists, BrakeLights,
                         ::testing::Values(LightCase{0, true}, LightCase{1, true}, LightCase{2, true},
                                           LightCase{3, true}, LightCase{1, false}, LightCase{2, false}),
                         namedBy(lightsLabel));

TEST_F(WheelTest, RevivalClearsTheWreckAndRestartsSlowlyAndStraight) {
  GameObject& wreck = world.create("Wreck");
  wheels->tempTrafficCar = &wreck;
  ObjRef wreckRef(wreck);
  // Lets the behaviour start first, so that its start-up work is not mistaken for the effect of
  // the revival.
  frame();
  move->currentSpeed = 80.0f;
  // Turned and rolled on purpose, so that the identity rotation expected below can only come from
  // a reset.
  player->transform().setLocalEuler(Vec3(0.0f, 20.0f, 5.0f));
  wheels->RevivPlayer();
  frame();
  EXPECT_FALSE(wreckRef);
  EXPECT_FLOAT_EQ(move->currentSpeed, 6.0f);
  EXPECT_EQ(player->transform().localRotation(), identityRotation());
}

TEST_F(WheelTest, CarHitBoolFalseLogsAndRemovesTheCarIfThereIsOne) {
  // tempTrafficCar is still empty here, and the call must cope with that.
  wheels->CarHitBoolFalse();  // nothing to remove: only the line
  GameObject& wreck = world.create("Wreck");
  ObjRef wreckRef(wreck);
  wheels->tempTrafficCar = &wreck;
  wheels->CarHitBoolFalse();
  frame();
  EXPECT_FALSE(wreckRef);
  // One line for each call, whether or not there was a car to remove.
  EXPECT_EQ(log.lines, (std::vector<std::string>{"come here", "come here"}));
}

}  // namespace
}  // namespace rf::test
