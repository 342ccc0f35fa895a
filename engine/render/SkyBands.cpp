#include "engine/render/SkyBands.hpp"

#include <initializer_list>

namespace rf {

namespace {

// Whether the view ray through a point of the screen (NDC) rises above the
// horizon by more than rounding. Its height is a linear function of the point,
// so a row's extremes lie on its corners.
bool rayRises(const Mat4& inv, float x, float y) {
  const Vec4 farPoint = inv * Vec4(x, y, 1.0f, 1.0f);
  const Vec4 nearPoint = inv * Vec4(x, y, -1.0f, 1.0f);
  const Vec3 ray = Vec3(farPoint) / farPoint.w - Vec3(nearPoint) / nearPoint.w;
  return ray.y > 1e-5f * glm::length(ray);
}

bool rowSeesSky(const Mat4& inv, int row) {
  const float top = 1.0f - 2.0f * static_cast<float>(row) / kSkyRows;
  const float bottom = 1.0f - 2.0f * static_cast<float>(row + 1) / kSkyRows;
  for (float y : {top, bottom})
    for (float x : {-1.0f, 1.0f})
      if (rayRises(inv, x, y)) return true;
  return false;
}

}  // namespace

SkyRowRange skyRowsAboveHorizon(const Mat4& inv) {
  // The rays above the horizon form a half-plane of the screen: the rows that
  // see any of it are one run.
  int first = -1, last = -1;
  for (int row = 0; row < kSkyRows; ++row) {
    if (!rowSeesSky(inv, row)) continue;
    if (first < 0) first = row;
    last = row;
  }
  if (first < 0) return {};
  return {first, last - first + 1};
}

}  // namespace rf
