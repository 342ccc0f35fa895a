#include "content/traffic/CarBody.hpp"

namespace rf::carbody {

namespace {

using kit::glowing;
using kit::mesh;
using kit::paint;
using kit::part;

// A few insets shared by every car, so all their shells use a handful of meshes.
constexpr Vec2 kLowerTaper{0.04f, 0.02f};
constexpr Vec2 kCapTaper{0.1f, 0.15f};
constexpr Vec2 kRoofTaper{0.05f, 0.1f};
constexpr float kGlassSideTaper = 0.1f;

// Beyond these distances ahead small parts are left out: a far car is a few pixels.
constexpr float kDetailDistance = 55.0f;
constexpr float kGroundDetailDistance = 90.0f;  // shadows and light pools
constexpr float kTrimDistance = 140.0f;         // caps and roof panels: gone into the shape beyond
// Parts that go once they are this small on screen (pixels across their bounds):
// by then a mirror is a pixel or two and a spoke bar under a pixel thick.
constexpr float kMirrorPixels = 3.0f;
constexpr float kSpokePixels = 6.0f;

MeshRenderer& detail(MeshRenderer& r, float distance = kDetailDistance) {
  r.detailDistance = distance;
  return r;
}

const Material kTrim = paint({0.09f, 0.09f, 0.1f});
const Material kArch = paint({0.04f, 0.04f, 0.045f});
const Material kHeadlamp = glowing({1.0f, 0.97f, 0.86f}, {0.9f, 0.88f, 0.76f});

MeshRenderer& tapered(GameObject& o, Vec3 size, Vec3 at, const Material& m, Vec2 taper) {
  MeshRenderer& r = mesh(o, Shape::TaperedBox, size, at, m);
  r.taper = taper;
  return r;
}

void glasshouse(GameObject& body, const BodyPlan& p, const Material& paintwork) {
  const float top = topOf(p);
  const float gw = p.width * 0.88f;
  tapered(body, {gw, p.cabinHeight, p.cabinLength}, {0, top + p.cabinHeight * 0.5f, p.cabinZ}, glass(),
          {kGlassSideTaper, p.rake});
  // The roof panel: the glasshouse's top face, a little proud of it.
  const float roofW = gw * (1 - 2 * kGlassSideTaper) + 0.06f;
  const float roofL = p.cabinLength * (1 - 2 * p.rake) + 0.12f;
  detail(tapered(body, {roofW, 0.08f, roofL}, {0, top + p.cabinHeight + 0.02f, p.cabinZ}, paint(p.roof),
                 kRoofTaper),
         kTrimDistance);
  // B-pillars: a painted slice through the glass, leaning in like its sides.
  if (p.cabinLength > 1.4f)
    detail(tapered(body, {gw + 0.03f, p.cabinHeight, 0.14f},
                   {0, top + p.cabinHeight * 0.5f, p.cabinZ + 0.05f}, paintwork, {kGlassSideTaper, 0.0f}));
  // Mirrors at the foot of the windscreen.
  const float mirrorZ = p.cabinZ + p.cabinLength * 0.5f - 0.25f;
  for (float side : {-1.0f, 1.0f})
    mesh(body, Shape::Box, {0.22f, 0.12f, 0.1f}, {side * (p.width * 0.5f + 0.06f), top + 0.12f, mirrorZ},
         paintwork)
        .detailPixels = kMirrorPixels;
}

void lamps(GameObject& body, const BodyPlan& p) {
  const float y = p.lampHeight >= 0 ? p.lampHeight : p.sill + p.belt * 0.72f;
  for (float side : {-1.0f, 1.0f}) {
    mesh(body, Shape::Box, {0.38f, 0.14f, 0.05f},
         {side * (p.width * 0.5f - 0.3f), y, p.length * 0.5f + 0.01f}, kHeadlamp);
    mesh(body, Shape::Box, {0.36f, 0.14f, 0.05f},
         {side * (p.width * 0.5f - 0.3f), y, -p.length * 0.5f - 0.01f}, tailLamp());
  }
}

// Light on the road ahead, shown only while the scene's lights are on.
void headlightPool(GameObject& body, const BodyPlan& p) {
  Material pool = blobMaterial(0.3f);
  pool.color = {1.0f, 0.93f, 0.72f, 0.3f};
  pool.unlit = true;
  pool.nightOnly = true;
  detail(mesh(body, Shape::Plane, {p.width * 1.8f, 1, 9.0f}, {0, 0.05f, p.length * 0.5f + 4.6f}, pool),
         kGroundDetailDistance);
}

}  // namespace

float topOf(const BodyPlan& p) { return p.sill + p.belt; }

Material glass() {
  Material m = paint({0.07f, 0.09f, 0.13f});
  m.emissive = {0.03f, 0.04f, 0.06f};  // a faint sheen so the glass reads against the shadow
  return m;
}

Material tailLamp() { return glowing({0.6f, 0.04f, 0.04f}, {0.45f, 0.02f, 0.02f}); }

Material blinker() {
  Material m = glowing({1.0f, 0.62f, 0.08f}, {1.0f, 0.55f, 0.0f});
  m.blinkRate = 2.2f;
  return m;
}

Material blobMaterial(float strength) {
  Material m;
  m.color = {0.0f, 0.0f, 0.02f, strength};
  m.pattern = Pattern::Blob;
  m.patternShape = {0.4f, 0.0f, 0.0f, 0.0f};
  m.unlit = true;
  return m;
}

void buildShell(World& w, GameObject& body, const BodyPlan& p) {
  const Material paintwork = paint(p.paint);
  const float top = topOf(p);
  tapered(body, {p.width, p.belt, p.length}, {0, p.sill + p.belt * 0.5f, 0}, paintwork, kLowerTaper);
  if (p.bonnet > 0)
    tapered(body, {p.width * 0.94f, 0.12f, p.bonnet},
            {0, top + 0.05f, p.length * 0.5f - p.bonnet * 0.5f - 0.05f}, paintwork, kCapTaper);
  if (p.boot > 0)
    tapered(body, {p.width * 0.94f, 0.1f, p.boot}, {0, top + 0.04f, -p.length * 0.5f + p.boot * 0.5f + 0.05f},
            paintwork, kCapTaper);
  glasshouse(body, p, paintwork);
  for (float z : {p.length * 0.5f + 0.02f, -p.length * 0.5f - 0.02f})
    mesh(body, Shape::Box, {p.width + 0.04f, 0.2f, 0.16f}, {0, p.sill + 0.08f, z}, kTrim);
  mesh(body, Shape::Box, {p.width * 0.46f, p.belt * 0.32f, 0.05f},
       {0, p.sill + p.belt * 0.45f, p.length * 0.5f + 0.02f}, kTrim);
  if (p.lampsOnBody) lamps(body, p);
  headlightPool(body, p);
  // Dark wells behind the wheels: one disc per axle, reaching through both flanks.
  for (float z : {p.frontAxle, p.rearAxle}) {
    GameObject& arch = part(w, body, "Arch", Shape::Cylinder,
                            {p.wheelRadius * 2.35f, p.width + 0.02f, p.wheelRadius * 2.35f},
                            {0, p.wheelRadius, z}, kArch, {0, 0, 90});
    detail(*arch.get<MeshRenderer>());
  }
}

GameObject& blobShadow(World& w, GameObject& owner, Vec2 size, float height, float strength) {
  GameObject& s = w.create("Shadow", &owner);
  s.transform().setLocalPosition({0, height, 0});
  detail(mesh(s, Shape::Plane, {size.x, 1, size.y}, Vec3(0.0f), blobMaterial(strength)),
         kGroundDetailDistance);
  return s;
}

void buildWheel(GameObject& tyre, float radius, float width, bool spokes) {
  mesh(tyre, Shape::Cylinder, {radius * 2, width, radius * 2}, Vec3(0.0f), paint({0.07f, 0.07f, 0.07f}),
       false)
      .segments = 12;
  detail(mesh(tyre, Shape::Cylinder, {radius * 1.25f, width + 0.03f, radius * 1.25f}, Vec3(0.0f),
              paint({0.72f, 0.73f, 0.76f}), false))
      .segments = 10;
  if (!spokes) return;
  mesh(tyre, Shape::Box, {radius * 1.2f, width + 0.05f, radius * 0.24f}, Vec3(0.0f),
       paint({0.32f, 0.33f, 0.36f}), false)
      .detailPixels = kSpokePixels;
}

}  // namespace rf::carbody
