#pragma once
#include <vector>

#include "engine/core/Behaviour.hpp"
#include "engine/core/Math.hpp"

namespace rf {

// Animates a HUD fly-in: drifts its rect by `drift` reference units per second
// and fades its images and texts out over `fadeTime` seconds of game time.
// Removing it is left to `autodestroy` beside it.
class FlyInMotion : public Behaviour {
 public:
  RF_TYPE_NAME(FlyInMotion)
  Vec2 drift{0.0f, 160.0f};
  float fadeTime = 1.0f;

  void onStarted() override;
  void onFrameStep() override;

 private:
  float age_ = 0.0f;
  std::vector<float> fullAlpha_;  // each graphic's own alpha, which the fade scales
};

}  // namespace rf
