/*
 * Derives yaw and pitch in degrees from the direction to the target; straight along +z is zero,
 * and a higher target gives negative pitch.
 */
#include "game/cameras/LookAt.hpp"

#include <algorithm>
#include <cmath>

namespace rf {

void lookAt(Transform& t, Vec3 target) {
  const Vec3 d = target - t.position();
  const float length = glm::length(d);
  // Written as a negation so that a NaN length also leaves the rotation alone.
  if (!(length > 1e-6f)) return;
  const Vec3 look = d / length;
  const float yaw = glm::degrees(std::atan2(look.x, look.z));
  const float pitch = glm::degrees(std::asin(std::clamp(-look.y, -1.0f, 1.0f)));
  t.setEuler(Vec3(pitch, yaw, 0.0f));
}

}  // namespace rf
