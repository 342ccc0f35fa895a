#pragma once
#include "engine/core/Behaviour.hpp"

namespace rf {

class GameObject;

// Measures an object from its renderers and derives a chase distance and height
// from its size; SetCameraSettings copies them into an fCamera on the same object.
class CameraConfig : public Behaviour {
 public:
  RF_TYPE_NAME(CameraConfig)
  bool automatic = true;
  float distance = 10.0f;
  float height = 5.0f;

  CameraConfig();
  void onEnabled() override;
  void reflect(FieldVisitor& v) override;

  // The largest half-extent of the world box around the object's active mesh
  // renderers (particles do not count); 0 with none.
  static float MaxBoundsExtent(const GameObject& obj);
  void SetCameraSettings();
};

}  // namespace rf
