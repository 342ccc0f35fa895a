#pragma once
#include <string>

#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"

namespace rf {

// What the renderer draws, described as plain components so that content can
// be built and tested headless. The GL renderer reads these; nothing here draws.

enum class Shape { Box, Cylinder, Plane, Cone, Wedge, Sphere };

enum class Pattern {
  None,
  LaneMarkings,  // dashed lines along z on a road surface
  Checker,       // finish banner
  Windows,       // lit windows on a facade
  Stripes,
  Noise  // sand, snow, asphalt grain
};

struct Material {
  Vec4 color{1.0f};     // alpha < 1 blends
  Vec3 emissive{0.0f};  // added after lighting: lamps, lit windows
  Pattern pattern = Pattern::None;
  Vec4 patternColor{1.0f};
  Vec2 patternScale{1.0f};  // repeats per world unit along x and z (or u and v)
  bool unlit = false;
  bool doubleSided = false;
};

// A primitive of unit size scaled by `size`, centred on the object plus `offset`.
// Planes face +y. Cylinders and cones run along y. Wedges slope from full height at -z to 0 at +z.
class MeshRenderer : public Component {
 public:
  std::string_view typeName() const override { return "MeshRenderer"; }
  Shape shape = Shape::Box;
  Vec3 size{1.0f};
  Vec3 offset{0.0f};
  Material material;
  int segments = 12;      // round shapes
  bool bends = true;      // follows the road-bending effect
  bool isStatic = false;  // never moves relative to its root: may be merged
};

class Camera : public Component {
 public:
  std::string_view typeName() const override { return "Camera"; }
  float fieldOfView = 60.0f;  // vertical, degrees
  float nearClip = 0.3f;
  float farClip = 1000.0f;
  int depth = 0;  // the active camera with the highest depth draws
};

class Light : public Component {
 public:
  std::string_view typeName() const override { return "Light"; }
  Vec3 color{1.0f};
  float intensity = 1.0f;  // shines along the object's forward
};

class ParticleEmitter : public Component {
 public:
  std::string_view typeName() const override { return "ParticleEmitter"; }
  enum class Kind { Snow, Sparks, Flame, Smoke, Confetti };
  Kind kind = Kind::Sparks;
  Vec4 color{1.0f};
  Vec3 area{1.0f};     // the box particles start in, local
  float rate = 50.0f;  // per second
  float lifetime = 1.0f;
  float speed = 2.0f;
  float particleSize = 0.2f;
};

// Scene-wide look, set by the game like a material. Provided as a world service.
struct RenderSettings {
  Vec3 skyTop{0.25f, 0.45f, 0.85f};
  Vec3 skyHorizon{0.75f, 0.85f, 0.95f};
  Vec3 ambient{0.35f, 0.35f, 0.4f};
  Vec3 fogColor{0.75f, 0.85f, 0.95f};
  float fogStart = 80.0f;
  float fogEnd = 400.0f;
  // The road-bending effect: world x and y offset grow with the square of the
  // distance ahead of the camera, scaled by these two values.
  float bendHorizontal = 0.0f;
  float bendVertical = 0.0f;
  bool bendEnabled = false;
  // Offset per unit of bend per squared unit of distance: bends of 4 and 3 move
  // the road about 29 and 22 units at 300 units ahead, a gentle but visible curve.
  float bendScale = 8e-5f;
};

}  // namespace rf
