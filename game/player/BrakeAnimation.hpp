#pragma once
#include "engine/core/Behaviour.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/Ref.hpp"

namespace rf {

// The car model's brake animation: while enabled, the body dips forward and
// settles back; at the end it tells the car's MyPlayerScript (stopanimfunc)
// and holds still until the driving controller resets and disables it.
class BrakeAnimation : public Behaviour {
 public:
  RF_TYPE_NAME(BrakeAnimation)

  ObjRef target;                  // the part that dips (the car body)
  float length = 0.6f;            // seconds, scaled time
  Vec3 dip{0.0f, -0.08f, 0.12f};  // offset at the deepest point, local units

  void onCreated() override;
  void onEnabled() override;
  void onFrameStep() override;
  void reflect(FieldVisitor& v) override;

  // Back to the rest pose, from the start of the clip.
  void resetPose();
  float time() const { return time_; }

 private:
  Vec3 rest_{0.0f};
  float time_ = 0.0f;
  bool ended_ = false;
};

}  // namespace rf
