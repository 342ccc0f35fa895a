#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/replay/ReplayRecorder.hpp"
#include "engine/replay/ReplayShelf.hpp"

namespace rf {

class App;

// Records every race of a run and keeps the newest `keep` recordings as files
// in one directory, named by a running number and what the game says the race
// was ("000042-time-desert-3.rfreplay"). Provided to the world as its ReplayShelf.
class ReplayLibrary : public ReplayShelf {
 public:
  static constexpr const char* kExtension = ".rfreplay";

  // `canWatch`: a window exists to play a replay in.
  ReplayLibrary(App& app, std::string directory, int keepCount, bool canWatch);
  ~ReplayLibrary() override;  // keeps the recording in progress
  ReplayLibrary(const ReplayLibrary&) = delete;
  ReplayLibrary& operator=(const ReplayLibrary&) = delete;

  std::string recordingName() const override { return recordingName_; }
  bool kept(const std::string& name) const override;
  bool watch(const std::string& name) override;

  // The file watch() asked for, to play once the game's run has ended; empty when none.
  const std::string& watchRequest() const { return watchRequest_; }
  std::string pathOf(const std::string& name) const;
  // The kept files, oldest first.
  std::vector<std::string> names() const;

 private:
  void started(Replay& replay);
  void store(Replay&& replay);
  void prune() const;

  App& app_;
  std::string directory_;
  int keep_;
  bool canWatch_;
  std::string recordingName_;
  std::string watchRequest_;
  std::unique_ptr<ReplayRecorder> recorder_;
};

}  // namespace rf
