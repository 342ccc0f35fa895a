#pragma once
#include <functional>

#include "engine/core/World.hpp"
#include "engine/replay/Replay.hpp"

namespace rf {

class PrefStore;

// Plays a recording back in a fresh world: puts back what the scene was built
// from, builds it, then presses the recorded buttons in the frames they were
// pressed in, while the frames are stepped with their recorded lengths.
class ReplayPlayer : public Subsystem {
 public:
  ReplayPlayer(World& world, Replay replay);
  ~ReplayPlayer() override;
  ReplayPlayer(const ReplayPlayer&) = delete;
  ReplayPlayer& operator=(const ReplayPlayer&) = delete;

  // `prefs` gets the stored preferences (the player's own store is never used).
  void begin(PrefStore& prefs);
  // Steps the next recorded frame through `stepWorld` (the application's frame).
  void stepFrame(const std::function<void(float)>& stepWorld);
  bool finished() const { return frame_ >= replay_.frameTimes.size(); }
  size_t frame() const { return frame_; }
  size_t frames() const { return replay_.frameTimes.size(); }
  float recordedSeconds() const;
  // Presses whose button was not there: the replay no longer matches the game.
  int missedPresses() const { return missed_; }
  const Replay& replay() const { return replay_; }

  void processInput(World& world) override;

 private:
  void pressUpTo(bool beforeFrame);

  World& world_;
  Replay replay_;
  size_t frame_ = 0;
  size_t nextEvent_ = 0;
  int missed_ = 0;
};

}  // namespace rf
