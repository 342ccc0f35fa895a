#pragma once
#include <string>

#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"

namespace rf {

// What the renderer draws, described as plain components so that content can
// be built and tested headless. The GL renderer reads these; nothing here draws.

// TaperedBox: a box whose top face is inset on each side by `MeshRenderer::taper`
// (fractions of its width and length): bonnets, glasshouses, roofs.
enum class Shape { Box, Cylinder, Plane, Cone, Wedge, Sphere, TaperedBox };

// Procedural surface patterns, each shaped by `Material::patternShape`. The
// pattern coordinates count repeats (`patternScale` per world unit).
enum class Pattern {
  None,
  // Lines across every whole unit of u, dashed along v. Shape: x line half-width
  // in repeats, y the lit fraction of a dash period, z > 0.5 keeps the line at u = 0 solid.
  DashedLines,
  Checker,
  // A grid of lit cells on vertical faces, a random share dark. Shape: x and y the
  // lit width and height of a cell (fractions), z the share of cells left dark.
  LitCells,
  Stripes,  // shape unused
  Noise,    // shape unused: sand, snow, asphalt grain
  // A soft round spot, opaque at the centre and gone at the edge of the unit face:
  // blob shadows and light pools. Shape: x the radius (fraction of the half size)
  // where the fall-off starts. Use a blended colour (alpha below 1).
  Blob
};

struct Material {
  Vec4 color{1.0f};     // alpha < 1 blends
  Vec3 emissive{0.0f};  // added after lighting: lamps, lit windows
  Pattern pattern = Pattern::None;
  Vec4 patternColor{1.0f};
  Vec2 patternScale{1.0f};  // repeats per world unit along x and z (or u and v)
  Vec4 patternShape{0.0f};  // what each pattern reads from it is listed with the pattern
  bool unlit = false;
  bool doubleSided = false;
  // Blinks this many times a second (real time): lit for the first half of each period,
  // its glow off and its colour darkened for the second. 0: steady.
  float blinkRate = 0.0f;
  // Only drawn while the scene's lights are on (`RenderSettings::lightsOn`): light pools, beams.
  bool nightOnly = false;
  // > 0: fades from its alpha to nothing over this many seconds of game time after
  // `MeshRenderer::bornAt`, the way marks on the road wear off.
  float fadeSeconds = 0.0f;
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
  int segments = 12;            // round shapes
  bool bends = true;            // follows the road-bending effect
  bool isStatic = false;        // never moves relative to its root: may be merged
  Vec2 taper{0.0f};             // TaperedBox only: top face inset per side, 0..0.45 of x and z
  float detailDistance = 0.0f;  // > 0: a small detail, left out beyond this far ahead of the camera
  float detailPixels = 0.0f;    // > 0: a small detail, left out while its bounds span fewer pixels on screen
  double bornAt = 0.0;          // game time it was made, for fading materials
};

class Camera : public Component {
 public:
  std::string_view typeName() const override { return "Camera"; }
  float fieldOfView = 60.0f;  // vertical, degrees
  float nearClip = 0.3f;
  float farClip = 1000.0f;
  int depth = 0;  // the active camera with the highest depth draws
};

// While its object is active in the scene, the active camera's field of view
// widens by `degrees`, eased in and out over `easeSeconds` of real time. It
// adds to whatever the camera's own behaviour sets (a sense of speed on top).
class FieldOfViewKick : public Component {
 public:
  std::string_view typeName() const override { return "FieldOfViewKick"; }
  float degrees = 8.0f;
  float easeSeconds = 0.35f;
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
  // The sun seen in the sky, opposite the way the active light shines: a disc of
  // `sunSize` degrees across in `sunDisc`, a glow around it in `sunGlow` (black: none).
  Vec3 sunDisc{0.0f};
  Vec3 sunGlow{0.0f};
  float sunSize = 3.0f;
  // A band of haze over the horizon, blended into the sky gradient.
  Vec3 hazeColor{1.0f};
  float haze = 0.0f;        // 0 none, 1 the horizon fully hazed
  bool lightsOn = false;    // dusk or night: materials marked nightOnly show
  bool cameraKicks = true;  // false: field-of-view kicks are ignored (reduced camera motion)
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
