// Timed calls of named handlers: scaled and real time, cancelling, repeating, order.
#include "Probe.hpp"
#include "tests/support/CaseName.hpp"

namespace rf::test {
namespace {

// A probe whose handlers "a", "b", "c" record the game time they ran at.
class TimedCalls : public WorldTest {
 protected:
  // The lambdas copy `h`, a pointer to a string literal, so the name stays valid after the loop
  // and for as long as the handler is kept.
  void SetUp() override {
    p = &probe("p");
    for (const char* h : {"a", "b", "c"})
      p->expose(h, [this, h] {
        p->record(h);
        at.push_back(world.time().gameTime);
      });
  }
  Probe* p = nullptr;
  // Run times of all three handlers in call order, without saying which one ran; a test that reads
  // it schedules a single handler.
  std::vector<double> at;
};

// `realTime` picks the clock the call waits on and `scale` is the world's time scale.
// `expectCalled` says whether a one second call has run after 179 frames.
struct ClockCase {
  const char* name;
  bool realTime;
  float scale;
  bool expectCalled;
};

// GoogleTest finds this by argument lookup and prints the case name instead of the raw bytes of
// the struct.
void PrintTo(const ClockCase& c, std::ostream* os) { *os << c.name; }

class CallClock : public TimedCalls, public ::testing::WithParamInterface<ClockCase> {};

TEST_P(CallClock, ScaledCallsStandStillAtTimeScaleZero) {
  const ClockCase& c = GetParam();
  world.setTimeScale(c.scale);
  p->invoke("a", 1.0f, c.realTime);
  // 59 frames are about 0.98 s, just short of the delay on either clock. The 120 frames that
  // follow take real time to about 2.98 s, while scaled time at scale 0 has not moved at all.
  frames(59);
  EXPECT_EQ(count(log, "p.a"), 0);
  frames(120);
  EXPECT_EQ(count(log, "p.a"), c.expectCalled ? 1 : 0);
  // A single call leaves the schedule when it runs, so it is pending exactly when it has not been
  // called.
  EXPECT_EQ(p->isInvoking("a"), !c.expectCalled);
}

INSTANTIATE_TEST_SUITE_P(Core, CallClock,
                         ::testing::Values(ClockCase{"ScaledRuns", false, 1.0f, true},
                                           ClockCase{"ScaledFrozen", false, 0.0f, false},
                                           ClockCase{"RealFrozen", true, 0.0f, true},
                                           ClockCase{"RealAtHalf", true, 0.5f, true}),
                         byName);

// 15 frames use up 0.25 s of the 0.5 s delay. The 300 frozen frames must add nothing, and the 16
// frames after them bring the total to about 0.52 s, one frame past the due time.
TEST_F(TimedCalls, FrozenScaledCallRunsOnceTimeMovesAgain) {
  p->invoke("a", 0.5f);
  frames(15);
  world.setTimeScale(0.0f);
  frames(300);
  EXPECT_EQ(count(log, "p.a"), 0);
  world.setTimeScale(1.0f);
  frames(16);
  EXPECT_EQ(count(log, "p.a"), 1);
}

TEST_F(TimedCalls, CancelByHandlerCancelsOnlyThatHandler) {
  p->invoke("a", 0.1f);
  p->invokeRepeating("a", 0.2f, 0.2f);
  p->invoke("b", 0.1f);
  Probe& other = probe("other");
  other.expose("a", [&] { other.record("a"); });
  other.invoke("a", 0.1f);
  // Drops both the single and the repeating call of "a" on this probe. The other probe has a
  // handler of the same name, which must still run.
  p->cancelInvoke("a");
  EXPECT_FALSE(p->isInvoking("a"));
  EXPECT_TRUE(p->isInvoking("b"));
  frames(60);
  EXPECT_EQ(count(log, "p.a"), 0);
  EXPECT_EQ(count(log, "p.b"), 1);
  EXPECT_EQ(count(log, "other.a"), 1);
  EXPECT_FALSE(p->isInvoking("b"));
}

TEST_F(TimedCalls, RepeatingCallKeepsItsPeriod) {
  p->invokeRepeating("a", 0.5f, 1.0f);
  frames(600);  // 10 s
  // Due times are 0.5, 1.5 and so on up to 9.5, which makes ten in 10 s; the next would be 10.5.
  ASSERT_EQ(at.size(), 10u);
  for (size_t k = 0; k < at.size(); ++k) {
    // The small allowance absorbs rounding in the summed frame times. If the next due time were
    // counted from when the call ran instead of from when it was due, the lateness would add up
    // and break the upper bound.
    EXPECT_GE(at[k], 0.5 + k - 1e-6) << k;
    EXPECT_LT(at[k], 0.5 + k + kFrame) << k;  // no drift: each run within one frame of its due time
  }
}

// Due times 0.1 to 3.0 make 30 calls in 9 frames, so one frame has to run several: the first,
// ending at 0.333 s, covers 0.1, 0.2 and 0.3.
TEST_F(TimedCalls, RepeatingCallShorterThanAFrameCatchesUp) {
  p->invokeRepeating("a", 0.1f, 0.1f);
  frames(9, 1.0f / 3.0f);  // 3 s in long frames
  EXPECT_EQ(count(log, "p.a"), 30);
}

// One frame passes all three due times. "b" and "c" come before "a" because 0.25 is earlier than
// 0.30, and "b" precedes "c" because it was scheduled first.
TEST_F(TimedCalls, CallsDueInOneFrameRunInDueThenSchedulingOrder) {
  p->invoke("a", 0.30f);
  p->invoke("b", 0.25f);
  p->invoke("c", 0.25f);
  world.frame(1.0f / 3.0f);
  EXPECT_EQ(only(log, "p.a").size() + only(log, "p.b").size() + only(log, "p.c").size(), 3u);
  const Log calls = {log.end() - 4, log.end() - 1};  // before p.after
  EXPECT_EQ(calls, (Log{"p.b", "p.c", "p.a"}));
}

// If a zero delay call made inside a handler ran in the same frame, a handler that schedules
// itself that way would keep the frame from ending.
TEST_F(TimedCalls, CallScheduledByAHandlerWaitsForTheNextFrame) {
  p->expose("again", [this] {
    p->record("again");
    p->invoke("a", 0.0f);
  });
  p->invoke("again", 0.0f);
  world.frame(kFrame);
  EXPECT_EQ(count(log, "p.again"), 1);
  EXPECT_EQ(count(log, "p.a"), 0);
  world.frame(kFrame);
  EXPECT_EQ(count(log, "p.a"), 1);
}

TEST_F(TimedCalls, CallsStopWithTheirObjectButNotWithDeactivation) {
  p->invokeRepeating("a", 0.1f, 0.1f);
  p->invoke("b", 0.5f);
  p->gameObject().setActive(false);
  // The calls due at 0.1 and 0.2 s both run although the object is inactive.
  frames(12);  // 0.2 s
  EXPECT_EQ(count(log, "p.a"), 2);
  world.destroy(p->gameObject());
  world.frame(kFrame);
  // Cleared after the frame that removes the object, since that frame may still log. The 60 frames
  // that follow pass the due time of "b" and many periods of "a".
  log.clear();
  frames(60);
  EXPECT_TRUE(log.empty());
  // The entries must be gone from the scheduler, not merely skipped when they come due.
  EXPECT_EQ(world.scheduler().callCount(), 0u);
}

TEST_F(TimedCalls, IsInvokingIsFalseOnceTheObjectIsGone) {
  p->invoke("a", 5.0f);
  EXPECT_TRUE(p->isInvoking("a"));
  EXPECT_FALSE(p->isInvoking("b"));
  Ref<Probe> ref(p);
  world.destroy(p->gameObject());
  world.frame(kFrame);
  EXPECT_FALSE(ref);
  EXPECT_EQ(world.scheduler().callCount(), 0u);
}

// The handler runs on an object it has just marked for destruction and even schedules another call
// on it. Both objects go by the end of that frame, and the late call to "a" must never run.
TEST_F(TimedCalls, HandlerMayDestroyItsOwnObjectAndOthers) {
  Probe& q = probe("q");
  p->expose("boom", [&] {
    world.destroy(p->gameObject());
    world.destroy(q.gameObject());
    p->invoke("a", 0.0f);
  });
  p->invoke("boom", 0.0f);
  q.expose("a", [&] { q.record("a"); });
  q.invoke("a", 0.0f);
  world.frame(kFrame);
  EXPECT_EQ(count(log, "p.destroyed"), 1);
  EXPECT_EQ(count(log, "q.destroyed"), 1);
  EXPECT_EQ(world.liveObjectCount(), 0u);
  frames(3);
  EXPECT_EQ(count(log, "p.a"), 0);
}

// No handler of this name was exposed; the call must neither fail nor stay pending.
TEST_F(TimedCalls, UnknownHandlerIsHarmless) {
  p->invoke("nothing", 0.0f);
  frames(2);
  EXPECT_FALSE(p->isInvoking("nothing"));
}

}  // namespace
}  // namespace rf::test
