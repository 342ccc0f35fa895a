#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Math.hpp"
#include "engine/scene/RenderModel.hpp"

namespace rf {

struct MeshVertex {
  Vec3 position;
  Vec3 normal;
};

// A triangle list in unit size, centred on the origin. Front faces wind
// counter-clockwise seen from outside in world numbers (cross(b - a, c - a)
// points along the outward normal).
struct MeshData {
  std::vector<MeshVertex> vertices;
  std::vector<uint32_t> indices;
};

// Which variant of a shape: round shapes take `segments`; boxes and planes are
// split `zDivisions` times along z so the road-bending effect stays smooth; a
// tapered box's insets come in steps of kTaperStep, x steps * 10 + z steps.
struct MeshKey {
  Shape shape = Shape::Box;
  int segments = 1;
  int zDivisions = 1;
  int taper = 0;
  bool operator==(const MeshKey&) const = default;
};

inline constexpr float kTaperStep = 0.05f;
inline constexpr int kTaperSteps = 9;  // insets up to 0.45 a side

// Clamps the key to what the builder makes, so equal meshes share one key.
MeshKey normalizedKey(Shape shape, int segments, int zDivisions, Vec2 taper = Vec2(0.0f));
// The insets a key's tapered box is built with.
Vec2 taperOf(const MeshKey& key);
MeshData buildMesh(const MeshKey& key);

}  // namespace rf
