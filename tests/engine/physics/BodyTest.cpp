/*
 * Checks the velocity a rigid body reports, the body a collider reports as its own, and how
 * colliders behave when physics starts late or ends early. The tests change transforms or the
 * object tree, run a step or a frame so that physics takes note, and then read bodies, colliders
 * and counts. A velocity needs an earlier step to measure from, so some steps or frames come
 * before a moving body's speed is checked. The lifecycle tests build their own World, because they
 * decide when the PhysicsWorld in it is made and destroyed.
 */
#include <functional>
#include <memory>

#include "tests/engine/physics/PhysicsScene.hpp"

namespace rf::test {
namespace {

using BodyTest = PhysicsScene;

// `what` names the table row or situation in the failure output, since many checks share these
// three lines.
void expectNear(Vec3 actual, Vec3 expected, const char* what) {
  EXPECT_NEAR(actual.x, expected.x, 1e-3f) << what;
  EXPECT_NEAR(actual.y, expected.y, 1e-3f) << what;
  EXPECT_NEAR(actual.z, expected.z, 1e-3f) << what;
}

TEST_F(BodyTest, VelocityIsTheMotionOfTheLastStep) {
  GameObject& car = world.create("Car");
  RigidBody& body = car.add<RigidBody>();
  struct Move {
    const char* what;
    Vec3 delta;
    Vec3 velocity;
  };
  // The velocity is the shift divided by the 0.02 s step: 0.1 along z reads 5, and (0.02, 0,
  // -0.04) reads (1, 0, -2). The first row jumps by 3 but has no earlier position to compare with,
  // so it reads zero.
  const Move moves[] = {
      {"first step measures nothing", Vec3(0, 0, 3), Vec3(0.0f)},
      {"forward", Vec3(0, 0, 0.1f), Vec3(0, 0, 5)},
      {"sideways and back", Vec3(0.02f, 0, -0.04f), Vec3(1, 0, -2)},
      {"standing", Vec3(0.0f), Vec3(0.0f)},
  };
  for (const Move& m : moves) {
    car.transform().translate(m.delta);
    step();
    expectNear(body.velocity(), m.velocity, m.what);
  }
}

TEST_F(BodyTest, VelocityFollowsAMovingParentInWorldSpace) {
  GameObject& road = world.create("Road");
  GameObject& car = world.create("Car", &road);
  RigidBody& body = car.add<RigidBody>();
  road.transform().setLocalEuler(Vec3(0, 90, 0));  // the car's local +z is the world's +x
  // Gives the body a position to measure from, with the road already turned.
  step();
  // translate() shifts along the parent's axes. The road has no parent and so moves along the
  // world's z despite its yaw, while the car's shift follows the turned road to +x. Together that
  // is (0.1, 0, 0.1) in 0.02 s.
  road.transform().translate(Vec3(0, 0, 0.1f));
  car.transform().translate(Vec3(0, 0, 0.1f));
  step();
  expectNear(body.velocity(), Vec3(5, 0, 5), "parent along z, car along its local z");
}

// Moves its object a fixed distance in every physics step.
class Mover : public Behaviour {
 public:
  explicit Mover(Vec3 perStep) : perStep_(perStep) {}
  void onPhysicsStep() override { transform().translate(perStep_); }

 private:
  Vec3 perStep_;
};

// 0.3 per step of 0.02 s is 15 per second. A frame of 1/60 s is shorter than a step, so some
// frames run none, and the velocity must hold through them. The first four frames are left out
// while it settles.
TEST_F(BodyTest, VelocityIsPerStepWhateverTheFrameRate) {
  GameObject& car = world.create("Car");
  RigidBody& body = car.add<RigidBody>();
  car.add<Mover>(Vec3(0, 0, 0.3f));
  for (int i = 0; i < 40; ++i) {
    world.frame(1.0f / 60.0f);
    if (i > 3) expectNear(body.velocity(), Vec3(0, 0, 15), "steady motion");
  }
}

// Moves its object at a fixed speed in every frame step, by the frame's time.
class FrameMover : public Behaviour {
 public:
  explicit FrameMover(Vec3 perSecond) : perSecond_(perSecond) {}
  // Scaled by the frame's time, so the speed is the same at any frame rate, unlike Mover, whose
  // shift belongs to a physics step.
  void onFrameStep() override { transform().translate(perSecond_ * world().deltaTime()); }

 private:
  Vec3 perSecond_;
};

// Frame steps and physics steps interleave differently at each frame rate: a frame
// with no step, one with two, a step after two frames of motion. None shows in
// the velocity, whichever of them moves the body.
class SteadyVelocity : public PhysicsScene, public ::testing::WithParamInterface<float> {};

// Three bodies move side by side: one in frame steps, one in physics steps and one in both, whose
// velocity must be the sum (3, 0, 12).
TEST_P(SteadyVelocity, WhateverMovesTheBodyAndWhateverTheFrameRate) {
  const Vec3 inFrames(0, 0, 12), inSteps(3, 0, 0);
  RigidBody& framed = world.create("Framed").add<RigidBody>();
  framed.gameObject().add<FrameMover>(inFrames);
  RigidBody& stepped = world.create("Stepped").add<RigidBody>();
  // Turns a speed into a shift per step: 3 per second times 0.02 s is 0.06.
  stepped.gameObject().add<Mover>(inSteps * Time::kPhysicsStep);
  RigidBody& both = world.create("Both").add<RigidBody>();
  both.gameObject().add<FrameMover>(inFrames);
  both.gameObject().add<Mover>(inSteps * Time::kPhysicsStep);
  // As many frames as the rate, which is one second of play. The first three go unchecked because
  // the velocity has not settled yet.
  const int frames = static_cast<int>(GetParam());
  for (int i = 0; i < frames; ++i) {
    world.frame(1.0f / GetParam());
    if (i < 3) continue;
    expectNear(framed.velocity(), inFrames, "moved in frame steps");
    expectNear(stepped.velocity(), inSteps, "moved in physics steps");
    expectNear(both.velocity(), inFrames + inSteps, "moved in both");
  }
  // No game time passes at scale 0, so the jump of 50 must not count as motion. Spread over one
  // step it would read as 2500 per second instead of 12.
  world.setTimeScale(0.0f);
  framed.transform().translate(Vec3(0, 0, 50));  // placed while the game stands still
  world.frame(1.0f / GetParam());
  world.setTimeScale(1.0f);
  world.frame(1.0f / GetParam());
  expectNear(framed.velocity(), inFrames, "a jump at a standstill is no speed");
}

// At 30 a frame holds one or two steps, at 60 one or none, at 144 a step comes about every third
// frame, and at 50 frame and step are equally long.
INSTANTIATE_TEST_SUITE_P(FramesPerSecond, SteadyVelocity, ::testing::Values(30.0f, 60.0f, 144.0f, 50.0f));

TEST(PhysicsLifecycle, ProvidesItselfOnlyWhileItLives) {
  World world;
  {
    // The inner scope ends the physics before the world.
    PhysicsWorld physics(world);
    EXPECT_EQ(world.service<PhysicsWorld>(), &physics);
  }
  EXPECT_EQ(world.service<PhysicsWorld>(), nullptr);
  // Long enough for several physics steps, so a subsystem still registered would be called after
  // its destruction.
  world.frame(0.1f);  // no subsystem left behind
}

TEST(PhysicsLifecycle, CollidersMadeWithoutPhysicsAreInert) {
  Log log;
  World world;
  GameObject& a = world.create("A");
  a.add<Collider>().isTrigger = true;
  a.add<RigidBody>();
  a.add<Recorder>(log);
  // Created after A's collider, which therefore never registers; the one collider counted below is
  // B's. A is a trigger with a body in the same place as B, so a contact would show in the log.
  PhysicsWorld physics(world);
  GameObject& b = world.create("B");
  b.add<Collider>();
  b.add<Recorder>(log);
  world.frame(Time::kPhysicsStep);
  EXPECT_EQ(physics.colliderCount(), 1u);
  EXPECT_EQ(log, Log{});
}

TEST(PhysicsLifecycle, PhysicsGoingFirstLeavesCollidersHarmless) {
  Log log;
  World world;
  // Held by pointer so that it can be destroyed while the world and its colliders live on.
  auto physics = std::make_unique<PhysicsWorld>(world);
  GameObject& car = world.create("Car");
  car.add<Collider>().isTrigger = true;
  car.add<RigidBody>();
  car.add<Recorder>(log);
  GameObject& wall = world.create("Wall");
  wall.add<Collider>();
  world.frame(Time::kPhysicsStep);
  // Only the car has a recorder, so the contact with the wall leaves one entry.
  ASSERT_EQ(log.size(), 1u);
  physics.reset();
  // Switching off and destroying are both events that physics would normally hear of. With it gone
  // they must not reach for it, and the log stays at one entry.
  car.setActive(false);
  world.destroy(wall);
  world.frame(Time::kPhysicsStep);
  EXPECT_EQ(log.size(), 1u);
}

TEST_F(BodyTest, CountsFollowRegistrationAndDestruction) {
  GameObject& a = box("A", Vec3(0.0f), true);
  movingBox("B", Vec3(0.0f));
  step();
  EXPECT_EQ(physics.colliderCount(), 2u);
  EXPECT_EQ(physics.contactCount(), 1u);
  a.setActive(false);
  EXPECT_EQ(physics.colliderCount(), 2u);  // inactive colliders stay registered
  // Destruction takes effect within the step that follows, and that is when the count drops to
  // one.
  world.destroy(a);
  step();
  EXPECT_EQ(physics.colliderCount(), 1u);
  EXPECT_EQ(physics.contactCount(), 0u);
}

// The body a collider remembers must be the one a search up its parents finds now.
TEST_F(BodyTest, AttachedBodyFollowsParentsAndBodiesComingAndGoing) {
  GameObject& car = world.create("Car");
  GameObject& frame = world.create("Frame", &car);
  GameObject& sensor = box("Sensor", Vec3(0.0f), true, &frame);
  GameObject& other = world.create("Other");
  const Collider& c = *sensor.get<Collider>();
  struct Change {
    const char* what;
    std::function<void()> make;
    GameObject* owner;  // whose body the collider should report, or none
  };
  // The rows run in order and each starts from the tree the last one left. The sensor begins under
  // Frame under Car; the nearest body at or above it wins, so Frame's body takes over from Car's.
  // The last row moves an unrelated object, which must not change the answer.
  const Change changes[] = {
      {"no body above", [] {}, nullptr},
      {"a body on the root", [&] { car.add<RigidBody>(); }, &car},
      {"a nearer body", [&] { frame.add<RigidBody>(); }, &frame},
      {"moved under a tree without one", [&] { sensor.setParent(&other); }, nullptr},
      {"that tree gains one", [&] { other.add<RigidBody>(); }, &other},
      {"its own body", [&] { sensor.add<RigidBody>(); }, &sensor},
      {"another object moves", [&] { world.create("Box").setParent(&frame); }, &sensor},
  };
  for (const Change& change : changes) {
    step();  // the step reads the body too, so each answer has been remembered
    change.make();
    // Looked up after the change, because the change may be what adds the body.
    const RigidBody* expected = change.owner ? change.owner->get<RigidBody>() : nullptr;
    // Checked against a fresh search and then against the table, so a remembered answer that is
    // out of date and a search that is wrong both show.
    EXPECT_EQ(c.attachedRigidBody(), sensor.getInParents<RigidBody>()) << change.what;
    EXPECT_EQ(c.attachedRigidBody(), expected) << change.what;
  }
}

TEST_F(BodyTest, AttachedBodyForgetsABodyThatWasDestroyed) {
  GameObject& car = world.create("Car");
  car.add<RigidBody>();
  GameObject& sensor = box("Sensor", Vec3(0.0f), true, &car);
  const Collider& c = *sensor.get<Collider>();
  step();
  EXPECT_EQ(c.attachedRigidBody(), car.get<RigidBody>());
  // Taken out first so that the sensor survives the car. The collider still remembers the car's
  // body from the step above and must not return it once it is destroyed.
  sensor.setParent(nullptr);
  world.destroy(car);
  step();
  EXPECT_EQ(c.attachedRigidBody(), nullptr);
  GameObject& truck = world.create("Truck");
  truck.add<RigidBody>();
  // Finding the truck's body shows that the empty answer is not held on to either.
  sensor.setParent(&truck);
  EXPECT_EQ(c.attachedRigidBody(), truck.get<RigidBody>());
}

}  // namespace
}  // namespace rf::test
