/*
 * Records the offset Z from the target at start, then after each update covers part of the way to
 * target plus Z and aims again from the new position.
 */
#include "game/cameras/cameraFollow.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Reflect.hpp"
#include "engine/core/World.hpp"
#include "game/cameras/LookAt.hpp"

namespace rf {

void cameraFollow::onStarted() {
  if (TargetOB) Z = transform().position() - TargetOB->transform().position();
}

void cameraFollow::onAfterUpdate() {
  if (!TargetOB) return;
  const float t = clamp01(world().deltaTime() * SmootFactor);
  // The bias goes in at each step, so the camera settles above target + Z: with SmootFactor 1 and
  // steps of 1/60 s, by 0.01 * 59 = 0.59.
  const Vec3 p = transform().position() + Vec3(0.0f, offSet, 0.0f);
  const Vec3 target = TargetOB->transform().position();
  transform().setPosition(p + ((target + Z) - p) * t);
  lookAt(transform(), target);
}

void cameraFollow::reflect(FieldVisitor& v) {
  reflectRef(v, "TargetOB", TargetOB);
  v.field("SmootFactor", SmootFactor);
  v.field("offSet", offSet);
  v.field("Z", Z);
}

}  // namespace rf
