// The order of one frame and the fixed physics steps at several time scales.
#include <algorithm>
#include <limits>

#include "Probe.hpp"
#include "tests/support/CaseName.hpp"

namespace rf::test {
namespace {

// Writes into the same log as the probes, so that subsystem calls and behaviour hooks can be
// compared in one sequence. It keeps only a reference, so the log has to outlive it.
class LoggingSubsystem : public Subsystem {
 public:
  explicit LoggingSubsystem(Log& log) : log_(log) {}
  void processInput(World&) override { log_.push_back("sub.input"); }
  void physicsStep(World& w) override {
    log_.push_back("sub.physics");
    // Records the delta time a subsystem sees during a physics step, for comparison with what
    // behaviours see.
    dtInStep = w.deltaTime();
  }
  void afterDestruction(World&) override { log_.push_back("sub.afterDestruction"); }
  float dtInStep = 0.0f;

 private:
  Log& log_;
};

// A wait of zero still suspends the coroutine. It is resumed in the sequence phase, after the
// frame steps and the invoked calls. It holds the probe by reference, so the probe has to live
// until then.
Sequence resumeOnce(Probe& p) {
  co_await wait(0.0f);
  p.record("sequence");
}

using FrameOrder = WorldTest;

TEST_F(FrameOrder, OneFrameRunsItsPhasesInOrder) {
  LoggingSubsystem sub(log);
  world.addSubsystem(sub);
  world.addScene("Next", [&](World&) { log.push_back("scene.build"); });
  Probe& a = probe("a");
  probe("doomed");
  a.expose("call", [&] { a.record("call"); });
  a.onStartedDo = [&](Probe& self) {
    self.invoke("call", 0.0f);
    self.startSequence(resumeOnce(self));
  };
  a.onAfterDo = [&](Probe&) {
    world.destroy(*world.find("doomed"));
    world.loadScene("Next");
  };
  log.clear();
  // A frame exactly one physics step long gives one round of physics entries in the log.
  world.frame(Time::kPhysicsStep);
  // There are two rounds of destruction. The first removes the object destroyed by a's after-step.
  // The second clears the old scene, including a, and only then is the next scene built.
  EXPECT_EQ(log, (Log{"a.started", "doomed.started", "sub.input", "a.physics", "doomed.physics",
                      "sub.physics", "a.frame", "doomed.frame", "a.call", "a.sequence", "a.after",
                      "doomed.after", "doomed.disabled", "doomed.destroyed", "sub.afterDestruction",
                      "a.disabled", "a.destroyed", "sub.afterDestruction", "scene.build"}));
  // The subsystem is a local and is gone before the fixture's world, which must not be left
  // holding it.
  world.removeSubsystem(sub);
}

TEST_F(FrameOrder, DeltaTimeIsTheFixedStepInsidePhysicsAndTheScaledFrameOutside) {
  LoggingSubsystem sub(log);
  world.addSubsystem(sub);
  Probe& a = probe("a");
  float inPhysics = 0.0f, inFrame = 0.0f;
  a.onPhysicsDo = [&](Probe&) { inPhysics = world.deltaTime(); };
  a.onFrameDo = [&](Probe&) { inFrame = world.time().deltaTime(); };
  world.setTimeScale(2.0f);
  // A frame of 0.05 s at scale 2 gives 0.1 s of game time. Physics covers it in steps that stay at
  // 0.02 s, so the scale changes how many steps run, not how long they are.
  world.frame(0.05f);
  EXPECT_FLOAT_EQ(inPhysics, 0.02f);
  EXPECT_FLOAT_EQ(sub.dtInStep, 0.02f);
  EXPECT_FLOAT_EQ(inFrame, 0.1f);
  EXPECT_FLOAT_EQ(world.time().unscaledFrameTime, 0.05f);
  world.removeSubsystem(sub);
}

// The expected steps are frames times seconds times scale, divided by the 0.02 s step, after each
// frame's length has been capped.
struct PhysicsCase {
  const char* name;
  float scale;
  int frames;
  float seconds;
  int steps;
};

void PrintTo(const PhysicsCase& c, std::ostream* os) { *os << c.name; }

class PhysicsSteps : public WorldTest, public ::testing::WithParamInterface<PhysicsCase> {};

TEST_P(PhysicsSteps, CatchUpWithTheScaledTime) {
  const PhysicsCase& c = GetParam();
  Probe& a = probe("a");
  int steps = 0;
  a.onPhysicsDo = [&](Probe&) { ++steps; };
  world.setTimeScale(c.scale);
  frames(c.frames, c.seconds);
  EXPECT_EQ(steps, c.steps);
  EXPECT_NEAR(world.time().gameTime, c.frames * std::min(c.seconds, Time::kMaxFrameTime) * c.scale, 1e-4);
}

// Half speed, for example: 60 frames of 1/60 s at 0.5 give 0.5 s, which is 25 steps. In the stall
// case three frames of 5 s give only 50 steps, or 1 s in all, because each frame is cut to about a
// third of a second.
INSTANTIATE_TEST_SUITE_P(Core, PhysicsSteps,
                         ::testing::Values(PhysicsCase{"Normal", 1.0f, 60, kFrame, 50},
                                           PhysicsCase{"Half", 0.5f, 60, kFrame, 25},
                                           PhysicsCase{"Double", 2.0f, 60, kFrame, 100},
                                           PhysicsCase{"Frozen", 0.0f, 60, kFrame, 0},
                                           PhysicsCase{"SlowFrames", 1.0f, 10, 0.1f, 50},
                                           PhysicsCase{"StallIsClamped", 1.0f, 3, 5.0f, 50}),
                         byName);

TEST_F(FrameOrder, LeavingTimeScaleZeroDoesNotReplayTheFrozenTime) {
  Probe& a = probe("a");
  int steps = 0;
  a.onPhysicsDo = [&](Probe&) { ++steps; };
  world.setTimeScale(0.0f);
  frames(30);
  world.setTimeScale(1.0f);
  frames(60);
  // The 30 frozen frames last 0.5 s of real time, worth 25 steps. They must not be caught up
  // later, so only the following second counts, while real time still reaches 1.5 s.
  EXPECT_EQ(steps, 50);
  EXPECT_NEAR(world.time().realTime, 1.5, 1e-4);
}

TEST_F(FrameOrder, BadTimeScalesAndFrameTimesAreSanitised) {
  // A negative scale becomes a standstill, but NaN falls back to normal speed. Bad frame lengths
  // add no time, though each such frame is still counted.
  world.setTimeScale(-3.0f);
  EXPECT_EQ(world.timeScale(), 0.0f);
  world.setTimeScale(std::numeric_limits<float>::quiet_NaN());
  EXPECT_EQ(world.timeScale(), 1.0f);
  world.frame(-1.0f);
  world.frame(std::numeric_limits<float>::infinity());
  EXPECT_EQ(world.time().realTime, 0.0);
  EXPECT_EQ(world.time().frameCount, 2u);
}

}  // namespace
}  // namespace rf::test
