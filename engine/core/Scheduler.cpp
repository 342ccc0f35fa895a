/*
 * Runs delayed handler calls and coroutines against two clocks, game time and real time. runDue()
 * fires the due calls first, then resumes the sequences whose wait is over. Entries pair a raw
 * owner pointer with a weak reference to its object, which is checked before a due call uses the
 * owner. Stopping a sequence only marks it; sweep() destroys it later.
 */
#include "engine/core/Scheduler.hpp"

#include <algorithm>
#include <tuple>

#include "engine/core/Behaviour.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Time.hpp"

namespace rf {

void Scheduler::addCall(Behaviour& owner, std::string_view handler, double due, float period, bool realTime) {
  calls_.push_back(
      {&owner, ObjRef(owner.gameObject()), std::string(handler), due, period, realTime, nextOrder_++});
}

void Scheduler::cancelCalls(const Behaviour& owner, std::string_view handler) {
  std::erase_if(calls_, [&](const Call& c) { return c.owner == &owner && c.handler == handler; });
}

void Scheduler::cancelCalls(const Behaviour& owner) {
  std::erase_if(calls_, [&](const Call& c) { return c.owner == &owner; });
}

bool Scheduler::hasCall(const Behaviour& owner, std::string_view handler) const {
  return std::any_of(calls_.begin(), calls_.end(),
                     [&](const Call& c) { return c.owner == &owner && c.handler == handler && c.object; });
}

void Scheduler::runDue(const Time& time) {
  runCalls(time);
  resumeSequences(time);
}

void Scheduler::runCalls(const Time& time) {
  // Calls that fall due run in order of due time, then of scheduling. A repeating
  // call runs once for every period that has passed, so a long frame does not
  // stretch its period; a call scheduled while these run waits for the next frame.
  const uint64_t limit = nextOrder_;
  for (;;) {
    // Searched afresh each round, since a handler may add or cancel calls and invalidate
    // iterators.
    auto it = nextDue(time, limit);
    if (it == calls_.end()) break;
    Behaviour* owner = it->owner;
    const std::string handler = it->handler;
    // The entry is advanced or erased before its handler runs, so the handler can cancel or
    // reschedule itself.
    if (it->period >= 0.0f) {
      // Counted from the old due time: due at 1.0 with period 0.5, a clock at 2.2 gives runs for
      // 1.0, 1.5 and 2.0 and leaves 2.5. The floor keeps a zero period from looping forever.
      it->due += std::max(it->period, 1e-4f);
    } else {
      calls_.erase(it);
    }
    owner->callHandler(handler);
  }
  dropDead();
}

std::vector<Scheduler::Call>::iterator Scheduler::nextDue(const Time& time, uint64_t orderLimit) {
  auto next = calls_.end();
  for (auto it = calls_.begin(); it != calls_.end(); ++it) {
    if (!it->object || it->order >= orderLimit) continue;  // object gone, or scheduled during this pass
    if (it->due > (it->realTime ? time.realTime : time.gameTime)) continue;
    if (next == calls_.end() || std::tie(it->due, it->order) < std::tie(next->due, next->order)) next = it;
  }
  return next;
}

void Scheduler::startSequence(Behaviour& owner, Sequence sequence, const Time& time) {
  Sequence::Handle h = sequence.release();
  if (!h) return;
  Running& r = sequences_.emplace_back(Running{&owner, ObjRef(owner.gameObject()), h, 0.0, false, 0});
  // The new entry lands at the end of the list a resume pass is still walking, which would
  // otherwise reach it in the same pass.
  r.fresh = resuming_;
  if (!resume(r, time)) r.stopped = true;
  // A sequence that started this one is still running: only the outermost start sweeps.
  if (!resuming_ && !current_) sweep();
}

bool Scheduler::resume(Running& r, const Time& time) {
  // Saved and restored because a running sequence may start another.
  Running* outer = current_;
  current_ = &r;
  r.handle.resume();
  current_ = outer;
  if (r.handle.done() || r.stopped) return false;
  const auto& p = r.handle.promise();
  r.realTime = p.waitKind == Sequence::WaitKind::Real;
  // UINT64_MAX marks a timed wait; a next-frame wait begun in frame 10 is due from frame 11.
  r.resumeAfterFrame = p.waitKind == Sequence::WaitKind::NextFrame ? time.frameCount : UINT64_MAX;
  r.wakeAt = (r.realTime ? time.realTime : time.gameTime) + p.waitSeconds;
  return true;
}

void Scheduler::resumeSequences(const Time& time) {
  resuming_ = true;
  for (Running& r : sequences_) {
    if (r.fresh || r.stopped) continue;
    if (!r.object) {
      r.stopped = true;
      continue;
    }
    const bool due = r.resumeAfterFrame != UINT64_MAX
                         ? time.frameCount > r.resumeAfterFrame
                         : r.wakeAt <= (r.realTime ? time.realTime : time.gameTime);
    if (due && !resume(r, time)) r.stopped = true;
  }
  resuming_ = false;
  for (Running& r : sequences_) r.fresh = false;
  sweep();
}

void Scheduler::sweep() {
  std::erase_if(sequences_, [this](Running& r) {
    // Destroying a coroutine that is not suspended is undefined, so the running one is passed
    // over.
    if (!r.stopped || &r == current_) return false;
    r.handle.destroy();
    return true;
  });
}

void Scheduler::stopSequences(const Behaviour& owner) {
  for (Running& r : sequences_)
    if (r.owner == &owner) r.stopped = true;
  // During a pass or a running sequence the marks wait for a later sweep, which keeps the list
  // walk valid.
  if (!resuming_ && !current_) sweep();
}

void Scheduler::dropDead() {
  std::erase_if(calls_, [](const Call& c) { return !c.object; });
}

void Scheduler::clear() {
  calls_.clear();
  for (Running& r : sequences_) r.stopped = true;
  sweep();
}

}  // namespace rf
