#pragma once
#include "engine/core/Behaviour.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/Ref.hpp"

namespace rf {

// Keeps the camera at the offset from `TargetOB` it had when it started,
// easing towards it, and aims at the target.
class cameraFollow : public Behaviour {
 public:
  RF_TYPE_NAME(cameraFollow)
  ObjRef TargetOB;
  float SmootFactor = 1.0f;  // easing rate per second

  void onStarted() override;
  void onAfterUpdate() override;
  void reflect(FieldVisitor& v) override;

 private:
  float offSet = 0.01f;  // upward bias added to the current height before easing
  Vec3 Z{0.0f};
};

}  // namespace rf
