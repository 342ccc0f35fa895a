#pragma once
#include "engine/core/Behaviour.hpp"

namespace rf {

// On each coin: while a magnet runs, a coin closer than 50 world units to the
// player eases toward it (5 x frame time of the remaining way per frame) until
// the car's trigger collects it.
class magnetAttraction : public Behaviour {
 public:
  RF_TYPE_NAME(magnetAttraction)
  static constexpr float kReach = 50.0f;  // world units
  static constexpr float kPull = 5.0f;    // of the remaining distance per second

  void onFrameStep() override;
};

}  // namespace rf
