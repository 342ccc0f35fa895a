#include "engine/core/Math.hpp"

#include <algorithm>
#include <cmath>

namespace rf {

namespace {
constexpr float kDegToRad = 3.14159265358979323846f / 180.0f;
constexpr double kRadToDeg = 180.0 / 3.14159265358979323846;

// Radians to degrees in [0, 360), rounded to float only at the end.
float wrapRadians(double radians) {
  double d = std::fmod(radians * kRadToDeg, 360.0);
  if (d < 0.0) d += 360.0;
  return wrapDegrees(static_cast<float>(d));
}
}  // namespace

Quat quatFromEuler(Vec3 d) {
  const Quat qx = glm::angleAxis(d.x * kDegToRad, Vec3(1, 0, 0));
  const Quat qy = glm::angleAxis(d.y * kDegToRad, Vec3(0, 1, 0));
  const Quat qz = glm::angleAxis(d.z * kDegToRad, Vec3(0, 0, 1));
  return glm::normalize(qy * qx * qz);
}

Vec3 eulerFromQuat(const Quat& q) {
  // Rotation matrix M = Ry * Rx * Rz; row 1 is (cx sz, cx cz, -sx). The angles are
  // worked out in double so that a half turn reads back as 180, not 179.99998.
  const glm::dmat3 m = glm::mat3_cast(glm::normalize(glm::dquat(q)));
  auto at = [&](int row, int col) { return m[col][row]; };
  const double sx = -at(1, 2);
  const double cx = std::hypot(at(0, 2), at(2, 2));
  const double x = std::atan2(sx, cx);
  double y, z;
  // Near a pitch of ±90 yaw and roll turn about the same axis. The split is kept
  // until the float input's noise outweighs it, about 0.03 degrees from the pole.
  if (cx > 5e-4) {
    y = std::atan2(at(0, 2), at(2, 2));
    z = std::atan2(at(1, 0), at(1, 1));
  } else {
    y = std::atan2(-at(2, 0), at(0, 0));
    z = 0.0;
  }
  return {wrapRadians(x), wrapRadians(y), wrapRadians(z)};
}

float clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }
float lerp(float a, float b, float t) { return a + (b - a) * clamp01(t); }
Vec3 lerp(Vec3 a, Vec3 b, float t) { return a + (b - a) * clamp01(t); }
Quat slerp(const Quat& a, const Quat& b, float t) { return glm::slerp(a, b, clamp01(t)); }

float moveTowards(float current, float target, float maxDelta) {
  if (std::abs(target - current) <= maxDelta) return target;
  return current + (target > current ? maxDelta : -maxDelta);
}

float wrapDegrees(float degrees) {
  float w = std::fmod(degrees, 360.0f);
  if (w < 0.0f) w += 360.0f;
  if (w >= 360.0f) w -= 360.0f;  // fmod of a tiny negative can round up to 360
  return w + 0.0f;               // never -0: read-backs print as 0
}

float deltaAngle(float a, float b) {
  float d = wrapDegrees(b - a);
  return d > 180.0f ? d - 360.0f : d;
}

}  // namespace rf
