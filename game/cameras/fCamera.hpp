#pragma once
#include "engine/core/Behaviour.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/Ref.hpp"

namespace rf {

class Camera;
class RigidBody;

// The race's chase camera. The rig stays on the road's centre line and follows
// only the car's progress; sideways motion shows as roll and a small slide.
// Distance, height and pitch close in to 75 % as the car nears 100 km/h.
// With reduced camera motion the view neither rolls nor slides.
class fCamera : public Behaviour {
 public:
  RF_TYPE_NAME(fCamera)
  static constexpr float kRoadCentreX = 2.5f;  // midway between the outer lane centres

  ObjRef playerCar;
  Ref<Camera> thisCam;
  ObjRef pivot;
  float TPSDistance = 6.0f;
  float TPSHeight = 2.0f;
  float TPSRotationDamping = 5.0f;
  float TPSTiltMaximum = 15.0f;
  float TPSTiltMultiplier = 2.0f;
  float TPSYawAngle = 0.0f;
  float TPSPitchAngle = 7.0f;  // degrees of downward pitch at standstill

  fCamera();
  void onCreated() override;
  void onStarted() override;
  void onFrameStep() override;
  void onAfterUpdate() override;
  void reflect(FieldVisitor& v) override;

  void GetTarget();
  float tiltAngle() const { return TPSTiltAngle; }

 private:
  void TPS();
  void easePivot(float dt);

  Ref<RigidBody> playerRigid;
  Vec3 playerVelocity{0.0f};  // in the car's own frame: x sideways, z forward
  Vec3 targetPosition{0.0f};
  float TPSTiltAngle = 0.0f;
  Vec3 collisionPos{0.0f};
  Quat collisionRot = identityRotation();
  Quat currentRotation = identityRotation();
  Quat wantedRotation = identityRotation();
  // The player's comfort choice, read when the race starts (no roll, no slide).
  bool reduceMotion_ = false;
};

// Component-wise interpolation along the shorter arc, normalised.
Quat nlerp(const Quat& a, const Quat& b, float t);

}  // namespace rf
