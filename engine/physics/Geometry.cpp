#include "engine/physics/Geometry.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

namespace rf {

Aabb orientedBoxBounds(const Mat4& m, Vec3 center, Vec3 size) {
  const Vec4 mid = m * Vec4(center, 1.0f);
  const Vec3 half = 0.5f * glm::abs(size);
  // Each world axis gathers the projections of the three scaled, rotated box axes,
  // a whole column at a time: every axis still adds them in the same order.
  Vec4 extent{0.0f};
  for (int col = 0; col < 3; ++col) extent += glm::abs(m[col]) * half[col];
  return {Vec3(mid - extent), Vec3(mid + extent)};
}

std::optional<float> rayEntry(const Aabb& box, Vec3 origin, Vec3 dir, float maxDistance) {
  float enter = -std::numeric_limits<float>::infinity();
  float leave = std::numeric_limits<float>::infinity();
  for (int axis = 0; axis < 3; ++axis) {
    if (dir[axis] == 0.0f) {
      if (origin[axis] < box.min[axis] || origin[axis] > box.max[axis]) return std::nullopt;
      continue;
    }
    float t0 = (box.min[axis] - origin[axis]) / dir[axis];
    float t1 = (box.max[axis] - origin[axis]) / dir[axis];
    if (t0 > t1) std::swap(t0, t1);
    enter = std::max(enter, t0);
    leave = std::min(leave, t1);
    if (enter > leave) return std::nullopt;
  }
  if (enter < 0.0f || enter > maxDistance) return std::nullopt;
  return enter;
}

}  // namespace rf
