#include "engine/render/ScreenDetail.hpp"

#include <algorithm>
#include <cmath>

namespace rf {

float pixelsPerUnit(const Mat4& projection, float pixelsHigh, float depth, float nearClip) {
  if (!(pixelsHigh > 0.0f)) return 0.0f;
  return projection[1][1] * 0.5f * pixelsHigh / std::max(depth, nearClip);
}

float outlineRadius(Shape shape, Vec3 axes) {
  switch (shape) {
    case Shape::Cylinder:
    case Shape::Cone:  // both run along y: the circle lies in x and z
      return 0.5f * std::max(axes.x, axes.z);
    case Shape::Sphere:
      return 0.5f * std::max({axes.x, axes.y, axes.z});
    default:
      return 0.0f;
  }
}

int roundSegmentsOnScreen(int segments, float radiusPixels) {
  const int coarse = std::max(kMinRoundSegments, segments / 2);
  if (coarse >= segments || !(radiusPixels >= 0.0f)) return segments;
  // A regular polygon through the circle misses it by r (1 - cos(pi / n)) mid-side.
  const float stray = radiusPixels * (1.0f - std::cos(3.14159265f / static_cast<float>(coarse)));
  return stray <= kOutlineTolerancePixels ? coarse : segments;
}

}  // namespace rf
