#pragma once
#include <vector>

#include "engine/core/World.hpp"
#include "engine/render/MeshBuilder.hpp"
#include "engine/render/RenderParts.hpp"
#include "engine/render/TreeReach.hpp"
#include "engine/scene/RenderModel.hpp"

namespace rf {

// The camera a frame is drawn from, in OpenGL's clip space.
struct ViewSetup {
  Mat4 view{1.0f};
  Mat4 projection{1.0f};
  Mat4 viewProjection{1.0f};
  Vec3 position{0.0f};
  Vec3 forward{0, 0, 1};
  float nearClip = 0.3f;
  float farClip = 1000.0f;
  float pixelsHigh = 0.0f;  // the viewport's height; 0: unknown, sizes on screen play no part
  bool found = false;       // false: no active camera; nothing 3D is drawn
};

// One mesh instance as the GPU reads it: kInstanceVec4s vec4 per instance.
struct DrawInstance {
  Vec4 row0, row1, row2;  // rows of the affine model matrix
  Vec4 color;
  Vec4 emissive;  // rgb, w: pattern
  Vec4 patternColor;
  Vec4 patternParams;  // scale x, scale z, flags (1 unlit, 2 bends), 0
  Vec4 axisScale;      // world length of the unit mesh's axes
  Vec4 patternShape;   // the material's pattern shape
};
inline constexpr unsigned kInstanceVec4s = 9;
static_assert(sizeof(DrawInstance) == kInstanceVec4s * sizeof(Vec4));

inline constexpr int kFlagUnlit = 1;
inline constexpr int kFlagBends = 2;

struct DrawItem {
  MeshKey mesh;
  float depth = 0;  // along the camera's forward
  bool blended = false;
  bool doubleSided = false;
  DrawInstance instance;
};

struct EmitterView {
  const ParticleEmitter* emitter;
  Mat4 world;
};

// What the walk keeps from one frame to the next.
struct GatherCache {
  RenderPartsCache parts;
  KnownReaches known;
  std::vector<TreeReach> reach;  // of the tree being walked
};

struct SceneView {
  ViewSetup camera;
  Vec3 lightDirection{0.3f, -1.0f, 0.4f};  // the way the light travels
  Vec3 lightColor{1.0f};
  std::vector<DrawItem> items;  // culled, unsorted
  std::vector<EmitterView> emitters;
  size_t culled = 0;          // mesh instances left out by the view, those in trees left out whole included
  float fieldOfViewKick = 0;  // degrees the active kicks ask for (the renderer eases towards it)
  float fieldOfViewKickRate = 0;  // degrees a second of the widest kick's easing (0: none found)
  GatherCache cache;
};

// How a material looks at a moment: its blink phase (real seconds) and its fade
// (game seconds since it was made) applied to colour, glow and pattern colour.
struct MaterialLook {
  Vec4 color;
  Vec3 emissive;
  Vec4 patternColor;
};
MaterialLook materialLookAt(const Material& m, double realTime, double age);
// Moves `current` towards `target` by at most `maxStep`.
float easeToward(float current, float target, float maxStep);

// The active camera with the highest depth (the first of equals); picture cameras never count.
const Camera* activeCamera(const World& world);
ViewSetup cameraView(const Camera& camera, float aspect, float extraFieldOfView = 0.0f);
// The road-bending offset of a world point, the same formula the vertex shader uses.
Vec3 bendOffset(const RenderSettings& settings, Vec3 cameraPosition, Vec3 world);
// Splits of a box or plane along z so the bend stays smooth: one per ~10 units.
int zDivisionsFor(float worldLengthAlongZ);

// Walks the active objects once, computing world matrices top-down, and keeps
// the mesh instances inside the camera's view (bent like the shader bends them).
// A tree whose bounding sphere is out of view is not walked; what it would have
// kept is the same either way.
// `extraFieldOfView` widens the camera's own (degrees). Given the viewport's height
// (`pixelsHigh`), parts too small on screen to show are left out and far opaque
// round shapes drawn with fewer sides.
void gatherScene(const World& world, const RenderSettings& settings, float aspect, SceneView& out,
                 float extraFieldOfView = 0.0f, float pixelsHigh = 0.0f);
// The same from a given camera (none: nothing is gathered), and only of the
// tree under `only` when it is given.
void gatherSceneFrom(const World& world, const Camera* camera, const RenderSettings& settings, float aspect,
                     SceneView& out, const GameObject* only = nullptr, float extraFieldOfView = 0.0f,
                     float pixelsHigh = 0.0f);

}  // namespace rf
