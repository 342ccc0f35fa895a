#pragma once
#include <cstdint>

#include "engine/core/Behaviour.hpp"
#include "engine/core/Ref.hpp"

namespace rf {

// Orbits `target`: dragging with the pointer spins the view, the scroll wheel
// zooms, and when nobody drags the view keeps turning slowly the way it was
// last dragged. Whatever lies between target and camera pulls the camera in.
class DragMouseOrbitAutomated : public Behaviour {
 public:
  RF_TYPE_NAME(DragMouseOrbitAutomated)
  ObjRef target;
  float distance = 7.0f;
  float dragSpeed = 5.0f;
  float AudtoRotateSpeed = 20.0f;
  float yMinLimit = 1.0f;  // degrees of pitch
  float yMaxLimit = 20.0f;
  float distanceMin = 5.0f;
  float distanceMax = 10.0f;
  float smoothTime = 10.0f;  // decay rate of the spin velocities
  uint32_t Layermask = 0xFFFFFFFFu;
  bool isAuomated = true;

  static float ClampAngle(float angle, float min, float max);

  void onStarted() override;
  void onPhysicsStep() override;
  void reflect(FieldVisitor& v) override;

 private:
  void readPointer();
  float rotationYAxis = 0.0f;
  float rotationXAxis = 0.0f;
  float velocityX = 0.0f;
  float velocityY = 0.0f;
  bool ClockwiseRotation = true;
  bool dragging = false;
};

}  // namespace rf
