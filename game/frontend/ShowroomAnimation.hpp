#pragma once
#include "engine/core/Behaviour.hpp"
#include "engine/core/Math.hpp"

namespace rf {

// The garage's idle animation of a car model: the body rocks gently on its
// springs, as if the engine were running. The menu switches it on while the
// garage is open.
class ShowroomAnimation : public Behaviour {
 public:
  RF_TYPE_NAME(ShowroomAnimation)
  float amplitude = 0.012f;  // world units of bounce
  float frequency = 2.2f;    // bounces per second

  void onStarted() override;
  void onFrameStep() override;
  void onDisabled() override;
  void reflect(FieldVisitor& v) override;

 private:
  Vec3 rest_{0.0f};
  bool restKnown_ = false;
  float phase_ = 0.0f;
};

}  // namespace rf
