/*
 * Keeps a clock that restarts on enabling and stops at duration, and derives the whole camera pose
 * from it, so no pose carries over between frames.
 */
#include "game/race/CutSceneCamera.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.hpp"
#include "engine/core/Reflect.hpp"
#include "engine/core/World.hpp"

namespace rf {

void CutSceneCamera::onEnabled() {
  time_ = 0.0f;
  // Poses the camera at once, so it does not wait for the first frame step.
  place();
}

void CutSceneCamera::onFrameStep() {
  time_ = std::min(duration, time_ + world().deltaTime());
  place();
}

void CutSceneCamera::place() {
  if (!target) return;
  // A zero duration goes straight to the end pose.
  const float phase = duration > 0.0f ? time_ / duration : 1.0f;
  // Slow at both ends: phase 0.25 gives 0.15625, an angle of about 28 degrees.
  const float eased = phase * phase * (3.0f - 2.0f * phase);
  const float angle = glm::radians(180.0f * eased);  // 0: in front of the car, 180: behind it
  const Vec3 centre = target->transform().position() + Vec3(0.0f, 0.8f, 0.0f);
  const Vec3 eye = centre + Vec3(radius * std::sin(angle) * 0.6f, lerp(startHeight, endHeight, eased),
                                 radius * std::cos(angle));
  transform().setPosition(eye);
  const Vec3 look = glm::normalize(centre - eye);
  // Yaw from +z toward +x, pitch positive tipping the view down.
  const float yaw = glm::degrees(std::atan2(look.x, look.z));
  // Rounding can push the component slightly past 1, where asin would return NaN.
  const float pitch = glm::degrees(std::asin(std::clamp(-look.y, -1.0f, 1.0f)));
  transform().setEuler(Vec3(pitch, yaw, 0.0f));
}

void CutSceneCamera::reflect(FieldVisitor& v) {
  RF_REF(v, target);
  RF_FIELD(v, duration);
  RF_FIELD(v, radius);
}

}  // namespace rf
