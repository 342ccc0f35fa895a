#pragma once
#include <optional>

#include "engine/core/Math.hpp"
#include "engine/physics/Physics.hpp"

namespace rf {

// The axis-aligned box that encloses the box (center, size) carried through `m`.
Aabb orientedBoxBounds(const Mat4& m, Vec3 center, Vec3 size);

// Distance along the unit vector `dir` from `origin` to where the line enters `box`,
// if that is within `maxDistance`. A box that holds the origin is never entered: a line
// cast from inside a car (the camera's occlusion test starts at the car) ignores the car.
std::optional<float> rayEntry(const Aabb& box, Vec3 origin, Vec3 dir, float maxDistance);

}  // namespace rf
