#pragma once
#include <string>

namespace rf {

// The replays a run keeps, as the game's pages see them (a world service).
class ReplayShelf {
 public:
  virtual ~ReplayShelf() = default;
  // The file name the stretch being recorded will be kept under; empty when none is.
  virtual std::string recordingName() const = 0;
  virtual bool kept(const std::string& name) const = 0;
  // Asks the shell to play a kept replay (the recording so far is kept first).
  // Returns false when it cannot: no such replay, or no window to play it in.
  virtual bool watch(const std::string& name) = 0;
};

}  // namespace rf
