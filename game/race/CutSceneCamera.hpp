#pragma once
#include "engine/core/Behaviour.hpp"
#include "engine/core/Ref.hpp"

namespace rf {

// The opening cut-scene: while its object is active the camera sweeps half way
// round the car, from the front to behind it, rising as it goes.
class CutSceneCamera : public Behaviour {
 public:
  RF_TYPE_NAME(CutSceneCamera)

  ObjRef target;           // the player object
  float duration = 10.0f;  // seconds of scaled time for the whole sweep
  float radius = 9.0f;
  float startHeight = 1.2f, endHeight = 3.5f;

  void onEnabled() override;
  void onFrameStep() override;
  void reflect(FieldVisitor& v) override;

 private:
  void place();
  float time_ = 0.0f;
};

}  // namespace rf
