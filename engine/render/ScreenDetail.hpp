#pragma once
#include "engine/core/Math.hpp"
#include "engine/scene/RenderModel.hpp"

namespace rf {

// How much of a mesh is worth drawing, from its size on screen.

// Round shapes never get fewer sides than this, so a far wheel stays a wheel.
inline constexpr int kMinRoundSegments = 6;
// How far (pixels) a coarser outline may stray from the circle it stands for.
inline constexpr float kOutlineTolerancePixels = 0.5f;

// Pixels one world unit spans `depth` ahead of a camera with this projection, on
// a viewport `pixelsHigh` tall. 0 when the viewport is not known.
float pixelsPerUnit(const Mat4& projection, float pixelsHigh, float depth, float nearClip);

// The radius of a round shape's outline (its circle's) from the world lengths of
// its unit mesh's axes; 0 for shapes that are not round.
float outlineRadius(Shape shape, Vec3 axes);

// The sides a round shape needs at `radiusPixels` on screen: its own, or half of
// them (never under kMinRoundSegments) when that coarser outline strays from the
// circle by at most kOutlineTolerancePixels.
int roundSegmentsOnScreen(int segments, float radiusPixels);

}  // namespace rf
