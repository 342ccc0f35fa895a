#pragma once
#include "engine/core/Behaviour.hpp"

namespace rf {

// Spins its object one degree per frame about its own z axis. Per frame, not
// per second, and it keeps turning while the game is paused.
class autorotate : public Behaviour {
 public:
  RF_TYPE_NAME(autorotate)
  void onFrameStep() override;
};

}  // namespace rf
