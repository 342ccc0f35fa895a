#include "engine/physics/Geometry.hpp"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

namespace rf {

namespace {
// Four floats: the compiler's vector type, so each step takes a whole column.
typedef float Lanes __attribute__((vector_size(16)));

Lanes column(const Mat4& m, int c) {
  Lanes v;
  std::memcpy(&v, &m[c], sizeof v);
  return v;
}
Lanes splat(float x) { return Lanes{x, x, x, x}; }
// As glm::abs does it, down to the sign of a zero.
Lanes absolute(Lanes v) { return v >= 0.0f ? v : -v; }
}  // namespace

Aabb orientedBoxBounds(const Mat4& m, Vec3 center, Vec3 size) {
  // The centre summed as `m * Vec4(center, 1)` sums it, pair by pair: the same bits.
  const Lanes mid = (column(m, 0) * splat(center.x) + column(m, 1) * splat(center.y)) +
                    (column(m, 2) * splat(center.z) + column(m, 3) * splat(1.0f));
  // Each world axis gathers the projections of the three scaled, rotated box axes,
  // a whole column at a time, always in the same order.
  const Vec3 half = 0.5f * glm::abs(size);
  Lanes extent = splat(0.0f);
  for (int col = 0; col < 3; ++col) extent += absolute(column(m, col)) * splat(half[col]);
  const Lanes low = mid - extent, high = mid + extent;
  return {Vec3(low[0], low[1], low[2]), Vec3(high[0], high[1], high[2])};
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
