/*
 * Drives a chase view in two stages. The frame step finds the car's body and stores its velocity
 * in the car's own frame; the after-update step turns that velocity into tilt, distance and pitch
 * and places the rig. The rig takes position and rotation, the camera below it takes the sideways
 * slide, and the pivot takes the decaying collision offsets.
 */
#include "game/cameras/fCamera.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.hpp"
#include "engine/core/Reflect.hpp"
#include "engine/core/World.hpp"
#include "engine/physics/Physics.hpp"
#include "engine/scene/RenderModel.hpp"
#include "game/cameras/CameraComfort.hpp"

namespace rf {

namespace {
constexpr float kTiltSaturation = 50.0f;  // sideways speed at which the roll is full
constexpr float kCloseInSpeedKmh = 100.0f;
constexpr float kCloseInFactor = 0.75f;
constexpr float kSlideRate = 3.0f;
constexpr float kCollisionDecay = 5.0f;
constexpr float kPivotRate = 10.0f;
}  // namespace

Quat nlerp(const Quat& a, const Quat& b, float t) {
  t = clamp01(t);
  // q and -q are the same rotation; flipping b when the dot product is negative keeps the blend on
  // the shorter arc.
  const Quat target = glm::dot(a, b) < 0.0f ? -b : b;
  return glm::normalize(Quat(a.w + (target.w - a.w) * t, a.x + (target.x - a.x) * t,
                             a.y + (target.y - a.y) * t, a.z + (target.z - a.z) * t));
}

fCamera::fCamera() {
  expose("GetTarget", [this] { GetTarget(); });
}

void fCamera::onCreated() { thisCam = Ref<Camera>(gameObject().getInChildren<Camera>(true)); }

void fCamera::onStarted() {
  // Read once here, so a preference changed later does not reach this camera until another one
  // starts.
  reduceMotion_ = reducedCameraMotion(world());
  applyCameraComfort(world());
}

// Call this after giving playerCar another car: onFrameStep looks the body up again only while
// playerRigid is empty.
void fCamera::GetTarget() {
  GameObject* car = playerCar.get();
  playerRigid = Ref<RigidBody>(car ? car->get<RigidBody>() : nullptr);
}

void fCamera::onFrameStep() {
  RigidBody* body = playerRigid.get();
  if (!body) {
    // The lookup takes up this frame; the velocity is measured from the next one on.
    GetTarget();
    return;
  }
  const Quat carRotation = playerCar.get() ? playerCar->transform().rotation() : identityRotation();
  // The inverse car rotation takes the world velocity into the car's frame, so x is sideways speed
  // whichever way the car points.
  playerVelocity = glm::inverse(carRotation) * body->velocity();
}

void fCamera::onAfterUpdate() {
  if (playerCar.get()) TPS();
}

void fCamera::TPS() {
  const float dt = world().deltaTime();
  const Transform& car = playerCar->transform();
  wantedRotation = car.rotation();
  currentRotation = nlerp(currentRotation, wantedRotation, TPSRotationDamping * dt);
  const float side = playerVelocity.x;
  // The clamp gives the side and the lerp the amount: at side 10 the target is -15, 10/50 of it is
  // -3, and the multiplier 2 makes -6.
  TPSTiltAngle = TPSTiltMultiplier * lerp(0.0f, TPSTiltMaximum * std::clamp(-side, -1.0f, 1.0f),
                                          std::abs(side) / kTiltSaturation);
  const RigidBody* body = playerRigid.get();
  const float s = body ? glm::length(body->velocity()) : 0.0f;
  // 3.6 turns metres per second into km/h. At 50 km/h k is 0.875, so distance 6 becomes 5.25,
  // height 2 becomes 1.75 and pitch 7 becomes 6.125.
  const float k = lerp(1.0f, kCloseInFactor, s * 3.6f / kCloseInSpeedKmh);
  // Only z comes from the car's position; its x and height are left out, so a lane change does not
  // move the rig sideways.
  targetPosition = Vec3(kRoadCentreX, 0.0f, car.position().z) -
                   (currentRotation * Vec3(0, 0, 1)) * TPSDistance * k + Vec3(0, 1, 0) * TPSHeight * k;
  transform().setPosition(targetPosition);
  if (Camera* cam = thisCam.get()) {
    Transform& ct = cam->transform();
    const Vec3 slide = reduceMotion_ ? Vec3(0.0f) : Vec3(TPSTiltAngle / 10.0f, 0, 0);
    ct.setLocalPosition(lerp(ct.localPosition(), slide, kSlideRate * dt));
  }
  const float pitch = eulerFromQuat(currentRotation).x + TPSPitchAngle * k;
  // The tilt is still worked out with reduced motion; only the view stays level.
  const float tilt = reduceMotion_ ? 0.0f : std::clamp(TPSTiltAngle, -TPSTiltMaximum, TPSTiltMaximum);
  const float roll = TPSYawAngle - tilt;
  // Yaw is fixed at zero, so the view keeps facing down the road while the car steers.
  transform().setRotation(quatFromEuler(Vec3(pitch, 0.0f, roll)));
  easePivot(dt);
}

// Pivot offsets decay back to rest: position in unscaled time, rotation only while time runs.
void fCamera::easePivot(float dt) {
  collisionPos = lerp(collisionPos, Vec3(0.0f), kCollisionDecay * world().time().unscaledFrameTime);
  if (dt != 0.0f) collisionRot = nlerp(collisionRot, identityRotation(), kCollisionDecay * dt);
  if (GameObject* p = pivot.get()) {
    Transform& pt = p->transform();
    // With dt at 0 the pivot itself stands still, although collisionPos goes on decaying; it
    // catches up once time runs.
    pt.setLocalPosition(lerp(pt.localPosition(), collisionPos, kPivotRate * dt));
    pt.setLocalRotation(nlerp(pt.localRotation(), collisionRot, kPivotRate * dt));
  }
}

void fCamera::reflect(FieldVisitor& v) {
  RF_REF(v, playerCar);
  RF_REF(v, playerRigid);
  RF_FIELD(v, playerVelocity);
  RF_REF(v, thisCam);
  RF_REF(v, pivot);
  RF_FIELD(v, targetPosition);
  RF_FIELD(v, TPSDistance);
  RF_FIELD(v, TPSHeight);
  RF_FIELD(v, TPSRotationDamping);
  RF_FIELD(v, TPSTiltMaximum);
  RF_FIELD(v, TPSTiltMultiplier);
  RF_FIELD(v, TPSTiltAngle);
  RF_FIELD(v, TPSYawAngle);
  RF_FIELD(v, TPSPitchAngle);
  RF_FIELD(v, collisionPos);
  RF_FIELD(v, collisionRot);
  RF_FIELD(v, currentRotation);
  RF_FIELD(v, wantedRotation);
}

}  // namespace rf
