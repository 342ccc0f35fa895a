#pragma once
#include <functional>
#include <optional>
#include <string>

#include "engine/core/World.hpp"
#include "engine/replay/Replay.hpp"

namespace rf {

class PrefStore;
class UiSystem;

// Records each stretch of play in one scene (a race): from the moment that
// scene is built until another scene is built or finish() is called. What it
// keeps is what the scene was built from and the buttons players pressed;
// the cost in a frame is one float and, now and then, an event.
class ReplayRecorder : public Subsystem {
 public:
  struct Setup {
    std::string scene;           // the scene whose stretches are recorded
    uint32_t replayVersion = 0;  // the game's current replay rules
    std::string gameVersion;
  };
  using Started = std::function<void(Replay&)>;  // may add info while the old scene is gone, the new unbuilt
  using Finished = std::function<void(Replay&&)>;  // a finished recording with at least one frame

  ReplayRecorder(World& world, PrefStore& prefs, UiSystem& ui, Setup setup, Started started,
                 Finished finished);
  ~ReplayRecorder() override;
  ReplayRecorder(const ReplayRecorder&) = delete;
  ReplayRecorder& operator=(const ReplayRecorder&) = delete;

  bool recording() const { return current_.has_value(); }
  // Hands over the recording so far and records nothing until the scene is built again.
  void finish();
  void processInput(World& world) override;

 private:
  void sceneBuilt(const std::string& scene);
  void button(Button& b, UiSystem::ButtonAction action);

  World& world_;
  PrefStore& prefs_;
  UiSystem& ui_;
  Setup setup_;
  Started started_;
  Finished finished_;
  int listener_ = 0;
  std::optional<Replay> current_;
  uint64_t firstFrame_ = 0;  // the world's frame count at the first recorded frame
};

}  // namespace rf
