#pragma once
#include <string>

namespace rf {

// An exclusive lock on a data directory for the life of a run, so two runs
// never share one store (their end-of-frame commits would overwrite each
// other's progress). The kernel drops the lock when the process ends, however
// it ends, so a killed run never leaves a stale lock behind.
class DataDirLock {
 public:
  enum class State { Held, HeldByAnother, NotPossible };
  explicit DataDirLock(const std::string& dataDir);
  ~DataDirLock();
  DataDirLock(const DataDirLock&) = delete;
  DataDirLock& operator=(const DataDirLock&) = delete;

  State state() const { return state_; }
  // Why the lock could not be taken (NotPossible): a read-only folder, say.
  const std::string& problem() const { return problem_; }

 private:
  int fd_ = -1;
  State state_ = State::NotPossible;
  std::string problem_;
};

}  // namespace rf
