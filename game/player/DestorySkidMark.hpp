#pragma once
#include "engine/core/Behaviour.hpp"

namespace rf {

// On every skid mark: fades the mark out over its 2 s of game time, then
// destroys it. Both stand still while the game is paused.
class DestorySkidMark : public Behaviour {
 public:
  RF_TYPE_NAME(DestorySkidMark)
  DestorySkidMark();
  static constexpr float kLife = 2.0f;  // seconds of game time

  void onStarted() override;
  void onFrameStep() override;
  void Destroy();

 private:
  double bornAt_ = 0.0;
  float startAlpha_ = 1.0f;
};

}  // namespace rf
