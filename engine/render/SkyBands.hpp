#pragma once
#include "engine/core/Math.hpp"

namespace rf {

// The sky is drawn as a grid of screen rows with its gradient computed per
// vertex. Below the horizon the gradient is the horizon colour, which is also
// the clear colour, so only rows with some sky above the horizon are drawn.
inline constexpr int kSkyRows = 40;
inline constexpr int kSkyColumns = 6;

struct SkyRowRange {
  int first = 0;  // counted from the top of the screen
  int count = 0;
};

// `inverseRotationProjection` maps clip space to view rays with the camera at
// the origin (the inverse of projection * view without its translation).
SkyRowRange skyRowsAboveHorizon(const Mat4& inverseRotationProjection);

}  // namespace rf
