#pragma once
#include <cstdint>
#include <list>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Ref.hpp"
#include "engine/core/Sequence.hpp"

namespace rf {

class Behaviour;
struct Time;

// Pending timed calls and running sequences of a world. Scaled waits count
// game time, real waits count unscaled time; both end with their object.
class Scheduler {
 public:
  void addCall(Behaviour& owner, std::string_view handler, double due, float period, bool realTime);
  void cancelCalls(const Behaviour& owner, std::string_view handler);
  void cancelCalls(const Behaviour& owner);
  bool hasCall(const Behaviour& owner, std::string_view handler) const;

  void startSequence(Behaviour& owner, Sequence sequence, const Time& time);
  void stopSequences(const Behaviour& owner);

  // Runs the calls that are due and resumes the sequences whose wait is over.
  void runDue(const Time& time);
  // Forgets everything owned by objects that no longer exist.
  void dropDead();
  void clear();

  size_t callCount() const { return calls_.size(); }
  size_t sequenceCount() const { return sequences_.size(); }

 private:
  struct Call {
    Behaviour* owner;
    ObjRef object;
    std::string handler;
    double due;
    float period;  // < 0: once
    bool realTime;
    uint64_t order;
  };
  struct Running {
    Behaviour* owner;
    ObjRef object;
    Sequence::Handle handle;
    double wakeAt;
    bool realTime;
    uint64_t resumeAfterFrame;  // for next-frame waits
    bool stopped = false;       // stopped while it was running: destroyed once it yields
    bool fresh = false;         // started during a resume pass: waits for the next one
  };
  void runCalls(const Time& time);
  std::vector<Call>::iterator nextDue(const Time& time, uint64_t orderLimit);
  void resumeSequences(const Time& time);
  // Returns false when the sequence finished.
  bool resume(Running& r, const Time& time);
  void sweep();

  std::vector<Call> calls_;
  std::list<Running> sequences_;  // stable addresses: a running sequence may stop others
  uint64_t nextOrder_ = 0;
  Running* current_ = nullptr;
  bool resuming_ = false;
};

}  // namespace rf
