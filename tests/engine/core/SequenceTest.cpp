// Sequences: coroutines that wait in scaled time, real time or for the next frame.
#include "Probe.hpp"
#include "tests/support/CaseName.hpp"

namespace rf::test {
namespace {

// Counts destructions, so a test sees whether a coroutine frame was torn down.
struct Guard {
  // As a local of a coroutine the guard lives in its frame, so the destructor runs both when the
  // body finishes and when a suspended frame is destroyed. The counter must outlive the frame.
  explicit Guard(int& n) : n_(n) {}
  ~Guard() { ++n_; }
  int& n_;
};

// The wait is taken by value and kept in the coroutine frame, so it can be awaited twice, but the
// probe and the counter are references and must outlive the sequence.
Sequence twoSteps(Probe& p, int& destroyed, SequenceWait w) {
  Guard g(destroyed);
  p.record("step1");
  co_await w;
  p.record("step2");
  co_await w;
  p.record("step3");
}

using Sequences = WorldTest;

TEST_F(Sequences, RunUpToTheFirstWaitWhenStartedAndFinishCleanly) {
  Probe& p = probe("p");
  log.clear();
  p.startSequence(twoSteps(p, destroyed, wait(0.5f)));
  // No frame has run: startSequence itself runs the body up to its first wait.
  EXPECT_EQ(log, (Log{"p.step1"}));
  // 31 frames are about 0.517 s, just past the first 0.5 s wait; the 30 more below reach about
  // 1.017 s, past the second.
  frames(31);
  EXPECT_EQ(count(log, "p.step2"), 1);
  EXPECT_EQ(count(log, "p.step3"), 0);
  frames(30);
  EXPECT_EQ(count(log, "p.step3"), 1);
  EXPECT_EQ(destroyed, 1);
  EXPECT_EQ(world.scheduler().sequenceCount(), 0u);
}

struct WaitCase {
  const char* name;
  SequenceWait wait;
  float scale;
  bool resumes;  // within two seconds of real time
};

void PrintTo(const WaitCase& c, std::ostream* os) { *os << c.name; }

class SequenceClock : public WorldTest, public ::testing::WithParamInterface<WaitCase> {};

TEST_P(SequenceClock, ScaledWaitsStandStillAtTimeScaleZero) {
  const WaitCase& c = GetParam();
  Probe& p = probe("p");
  world.setTimeScale(c.scale);
  p.startSequence(twoSteps(p, destroyed, c.wait));
  // 120 frames are two real seconds. At half scale only one scaled second passes, so a wait of 1.5
  // stays pending, while a real wait of 1 ends even at scale zero.
  frames(120);
  EXPECT_EQ(count(log, "p.step2"), c.resumes ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Core, SequenceClock,
                         ::testing::Values(WaitCase{"ScaledRuns", wait(1.0f), 1.0f, true},
                                           WaitCase{"ScaledFrozen", wait(1.0f), 0.0f, false},
                                           WaitCase{"ScaledAtHalfTooSlow", wait(1.5f), 0.5f, false},
                                           WaitCase{"RealFrozen", waitReal(1.0f), 0.0f, true},
                                           WaitCase{"NextFrameFrozen", nextFrame(), 0.0f, true}),
                         byName);

TEST_F(Sequences, NextFrameResumesInTheFollowingFrame) {
  Probe& p = probe("p");
  // Started from within a frame, so the test can tell that nextFrame does not resume later in that
  // same frame.
  p.onStartedDo = [&](Probe& self) { self.startSequence(twoSteps(self, destroyed, nextFrame())); };
  world.frame(kFrame);
  EXPECT_EQ(count(log, "p.step1"), 1);
  EXPECT_EQ(count(log, "p.step2"), 0);
  world.frame(kFrame);
  EXPECT_EQ(count(log, "p.step2"), 1);
  EXPECT_EQ(count(log, "p.step3"), 0);
  world.frame(kFrame);
  EXPECT_EQ(count(log, "p.step3"), 1);
}

struct StopCase {
  const char* name;
  std::function<void(World&, GameObject& object, GameObject& parent)> stop;
};

void PrintTo(const StopCase& c, std::ostream* os) { *os << c.name; }

class SequenceStop : public WorldTest, public ::testing::WithParamInterface<StopCase> {};

TEST_P(SequenceStop, StopsAndDestroysItsFrame) {
  GameObject& parent = world.create("parent");
  Probe& p = probe("p", &parent);
  // One frame is about 0.017 s, so the sequence is still inside its 0.1 s wait when the stop
  // comes.
  p.startSequence(twoSteps(p, destroyed, wait(0.1f)));
  world.frame(kFrame);
  // Taken before the stop, because the destroying cases leave p and parent dangling after the next
  // frame; the references tell whether the objects may still be touched.
  const ObjRef object(p.gameObject()), parentRef(parent);
  GetParam().stop(world, p.gameObject(), parent);
  world.frame(kFrame);
  EXPECT_EQ(destroyed, 1);
  EXPECT_EQ(world.scheduler().sequenceCount(), 0u);
  // Turning the objects back on must not revive the sequence; the 60 frames that follow are far
  // longer than its wait.
  if (parentRef) parent.setActive(true);
  if (object) object->setActive(true);
  frames(60);
  EXPECT_EQ(count(log, "p.step2"), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Core, SequenceStop,
    ::testing::Values(StopCase{"Deactivated", [](World&, GameObject& o, GameObject&) { o.setActive(false); }},
                      StopCase{"ParentDeactivated",
                               [](World&, GameObject&, GameObject& p) { p.setActive(false); }},
                      StopCase{"Destroyed", [](World& w, GameObject& o, GameObject&) { w.destroy(o); }},
                      StopCase{"ParentDestroyed", [](World& w, GameObject&, GameObject& p) { w.destroy(p); }},
                      StopCase{"StoppedByHand", [](World&, GameObject& o,
                                                   GameObject&) { o.get<Probe>()->stopAllSequences(); }}),
    byName);

TEST_F(Sequences, DisablingTheBehaviourDoesNotStopIt) {
  Probe& p = probe("p");
  p.startSequence(twoSteps(p, destroyed, wait(0.1f)));
  p.setEnabled(false);
  // 7 frames are about 0.117 s, enough for the 0.1 s wait to end. Sequences depend on the object
  // being active, not on the behaviour being enabled.
  frames(7);
  EXPECT_EQ(count(log, "p.step2"), 1);
}

Sequence deactivatesItself(Probe& p, int& destroyed) {
  Guard g(destroyed);
  // Waiting once first means the deactivation happens while the scheduler is resuming this
  // sequence, not inside startSequence.
  co_await nextFrame();
  p.record("deactivating");
  p.gameObject().setActive(false);
  p.record("ranOn");  // runs on: the sequence stops at its next wait
  co_await nextFrame();
  p.record("never");
}

TEST_F(Sequences, DeactivatingItsOwnObjectStopsItAtTheNextWait) {
  Probe& p = probe("p");
  p.startSequence(deactivatesItself(p, destroyed));
  frames(3);
  EXPECT_EQ(count(log, "p.ranOn"), 1);
  EXPECT_EQ(count(log, "p.never"), 0);
  // The frame is torn down although its body never reached the end.
  EXPECT_EQ(destroyed, 1);
  EXPECT_EQ(world.scheduler().sequenceCount(), 0u);
}

Sequence inner(Probe& p, int& destroyed) {
  Guard g(destroyed);
  p.record("inner1");
  co_await wait(0.1f);
  p.record("inner2");
}

Sequence outer(Probe& p, int& destroyed) {
  Guard g(destroyed);
  p.record("outer1");
  co_await nextFrame();
  // The new sequence runs to its first wait inside this call, so inner1 is logged before outer2.
  // Its 0.1 s wait then ends before the 0.2 s one below, which puts inner2 ahead of outer3.
  p.startSequence(inner(p, destroyed));  // started while sequences resume
  p.record("outer2");
  co_await wait(0.2f);
  p.record("outer3");
}

TEST_F(Sequences, ASequenceCanStartAnother) {
  Probe& p = probe("p");
  log.clear();
  p.startSequence(outer(p, destroyed));
  frames(30);
  // Keeps the entries that end in "1", the first step of each sequence.
  EXPECT_EQ(only(log, "1"), (Log{"p.outer1", "p.inner1"}));
  // Drops the probe's own hook entries, such as its frame steps, which would otherwise sit between
  // the sequence steps.
  const Log steps = [&] {
    Log s;
    for (const auto& e : log)
      if (e.find("outer") != std::string::npos || e.find("inner") != std::string::npos) s.push_back(e);
    return s;
  }();
  EXPECT_EQ(steps, (Log{"p.outer1", "p.inner1", "p.outer2", "p.inner2", "p.outer3"}));
  // Both guards add to the same counter, one for each sequence.
  EXPECT_EQ(destroyed, 2);
}

Sequence stopsAll(Probe& p) {
  p.record("stopper");
  // Called while this sequence and the two that started it are all still on the call stack, so
  // none of their frames may be destroyed yet; each must end at its next wait.
  p.stopAllSequences();
  co_await nextFrame();
  p.record("never");
}

Sequence startsStopper(Probe& p, int& destroyed) {
  Guard g(destroyed);
  p.startSequence(stopsAll(p));
  p.record("middle");
  co_await nextFrame();
  p.record("never");
}

Sequence startsChain(Probe& p, int& destroyed) {
  Guard g(destroyed);
  p.startSequence(startsStopper(p, destroyed));
  p.record("top");  // still running when the nested sequences stop everything
  co_await nextFrame();
  p.record("never");
}

TEST_F(Sequences, NestedStopDoesNotDestroyASequenceThatIsStillRunning) {
  Probe& p = probe("p");
  log.clear();
  p.startSequence(startsChain(p, destroyed));
  // The innermost entry comes first, because each start runs the nested sequence to its first wait
  // before returning.
  EXPECT_EQ(log, (Log{"p.stopper", "p.middle", "p.top"}));
  frames(3);
  EXPECT_EQ(count(log, "p.never"), 0);
  // Only two of the three sequences hold a guard; the count of zero below covers stopsAll as well.
  EXPECT_EQ(destroyed, 2);
  EXPECT_EQ(world.scheduler().sequenceCount(), 0u);
}

TEST_F(Sequences, StartOnAnInactiveObjectDoesNothing) {
  Probe& p = probe("p");
  p.gameObject().setActive(false);
  // Cleared after the deactivation, so hooks it triggers do not count. The log then stays empty
  // only if not even the part before the first wait runs.
  log.clear();
  p.startSequence(twoSteps(p, destroyed, wait(0.1f)));
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(world.scheduler().sequenceCount(), 0u);
}

TEST(SequenceTeardown, EndingTheWorldDestroysWaitingSequences) {
  // Declared outside the block because the guards and the probe's hooks still write to them while
  // the world is being destroyed.
  Log log;
  int destroyed = 0;
  {
    World world;
    Probe& p = world.create("p").add<Probe>(log, "p");
    p.startSequence(twoSteps(p, destroyed, wait(10.0f)));
    // One scaled and one real wait, both far longer than the single frame, so each kind is still
    // pending when the world ends.
    p.startSequence(twoSteps(p, destroyed, waitReal(10.0f)));
    world.frame(kFrame);
  }
  EXPECT_EQ(destroyed, 2);
}

}  // namespace
}  // namespace rf::test
