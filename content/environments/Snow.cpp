/*
 * Supplies the snow segments and an overcast sky. snowEnvironment offers two plain sets, whose
 * seeds vary the trees, banks and cabin, and three features with no seed. Each build function
 * starts from roadSegment and snowRoad, then adds scenery under the returned root. The tunnel and
 * the bridge are assembled from fixed boxes whose edges meet, so a changed size or centre there
 * usually needs its neighbours changed too.
 */
#include "content/environments/Environment.hpp"
#include "content/environments/Scatter.hpp"
#include "content/road/RoadSegment.hpp"

namespace rf {

namespace {

using kit::glowing;
using kit::litWindows;
using kit::mesh;
using kit::paint;
using kit::part;
using kit::patterned;

const Vec3 kSnow{0.8f, 0.83f, 0.88f};
const Vec3 kPine{0.1f, 0.27f, 0.18f};
const Vec3 kPineLight{0.16f, 0.36f, 0.24f};
const Vec3 kTrunk{0.33f, 0.21f, 0.12f};
const Vec3 kTimber{0.45f, 0.28f, 0.16f};
const Vec3 kStone{0.42f, 0.43f, 0.46f};
const Vec3 kIce{0.62f, 0.78f, 0.9f};

RoadStyle snowRoad() {
  RoadStyle s;
  s.asphalt = paint({0.2f, 0.21f, 0.24f});
  s.laneLine = {0.88f, 0.9f, 0.92f};
  s.shoulder = paint({0.86f, 0.88f, 0.93f});
  s.post = paint({0.95f, 0.4f, 0.1f});  // tall orange snow poles
  s.reflector = glowing({1.0f, 1.0f, 1.0f}, {0.5f, 0.5f, 0.5f});
  s.ground = patterned(kSnow, Pattern::Noise, {0.93f, 0.95f, 0.98f}, {0.05f, 0.05f});
  return s;
}

// The gaps are handed to Scatter::side. Callers override them to push trees into the background or
// to keep them on a narrow bank.
void pine(World& w, GameObject& root, Scatter& r, bool left, float z, float nearGap = 3, float farGap = 40) {
  const float s = r.between(0.8f, 1.5f);
  GameObject& p = w.create("Pine", &root);
  p.transform().setLocalPosition({r.side(left, nearGap, farGap), 0, z});
  mesh(p, Shape::Cylinder, {0.5f * s, 2 * s, 0.5f * s}, {0, s, 0}, paint(kTrunk));
  // All sizes and heights carry the factor s. With s = 1 the trunk ends at 2, this cone spans 1.55
  // to 6.05 and the next 4.8 to 8.4, so each part starts inside the one below and no gap shows.
  mesh(p, Shape::Cone, {4.2f * s, 4.5f * s, 4.2f * s}, {0, 3.8f * s, 0}, paint(kPine));
  mesh(p, Shape::Cone, {2.8f * s, 3.6f * s, 2.8f * s}, {0, 6.6f * s, 0}, paint(kPineLight));
}

void snowbank(World& w, GameObject& root, Scatter& r, bool left, float z) {
  const Vec3 size(r.between(6, 14), r.between(1.2f, 2.5f), r.between(6, 16));
  part(w, root, "Snowbank", Shape::Sphere, size, {r.side(left, 2, 30), 0, z}, paint({0.88f, 0.9f, 0.95f}));
}

void cabin(World& w, GameObject& root, float x, float z, float yaw) {
  GameObject& c = w.create("Cabin", &root);
  c.transform().setLocalPosition({x, 0, z});
  c.transform().setLocalEuler({0, yaw, 0});
  mesh(c, Shape::Box, {7, 3.6f, 6}, {0, 1.8f, 0}, paint(kTimber));
  // The wall's face is at -3; the panes are centred at -3.02 so that they stand out of it.
  mesh(c, Shape::Box, {1.6f, 1.1f, 0.1f}, {-1.6f, 2, -3.02f},
       glowing({0.9f, 0.7f, 0.4f}, {0.7f, 0.45f, 0.15f}));
  mesh(c, Shape::Box, {1.6f, 1.1f, 0.1f}, {1.6f, 2, -3.02f},
       glowing({0.9f, 0.7f, 0.4f}, {0.7f, 0.45f, 0.15f}));
  // The roof is two equal wedges, one turned half round, that meet over z = 0. Their base is at
  // 4.7 - 1.1 = 3.6, the top of the walls, so a change in wall height has to move them.
  GameObject& roofA =
      part(w, c, "Roof", Shape::Wedge, {7.6f, 2.2f, 3.6f}, {0, 4.7f, -1.8f}, paint(kSnow), {0, 180, 0});
  (void)roofA;
  part(w, c, "Roof", Shape::Wedge, {7.6f, 2.2f, 3.6f}, {0, 4.7f, 1.8f}, paint(kSnow));
  mesh(c, Shape::Box, {0.7f, 2.2f, 0.7f}, {2.2f, 5, 1}, paint(kStone));
}

// Plain set A: pine forest close to the road.
GameObject& forest(World& w, uint64_t seed) {
  GameObject& root = roadSegment(w, "SnowForest", snowRoad());
  Scatter r(seed);
  for (int i = 0; i < 4; ++i) {
    pine(w, root, r, true, 6.0f + i * 32.0f + r.between(-6, 6));
    pine(w, root, r, false, 22.0f + i * 32.0f + r.between(-6, 6));
  }
  for (int i = 0; i < 2; ++i) pine(w, root, r, i == 0, r.between(0, 128), 25, 60);
  snowbank(w, root, r, r.chance(0.5f), r.between(0, 128));
  return root;
}

// Plain set B: open snowfield with a fence and a cabin.
GameObject& snowfield(World& w, uint64_t seed) {
  GameObject& root = roadSegment(w, "SnowField", snowRoad());
  Scatter r(seed);
  // Odd seeds put the fence and cabin on the left: 201 does, 202 puts them on the right. The pines
  // take the other side, which keeps them out of the cabin.
  const bool left = seed % 2 == 1;
  const float fenceX = left ? -13.0f : 18.0f;
  mesh(root, Shape::Box, {0.15f, 0.15f, kSegmentLength}, {fenceX, 1.0f, 64}, paint(kTimber));
  mesh(root, Shape::Box, {0.15f, 0.15f, kSegmentLength}, {fenceX, 0.5f, 64}, paint(kTimber));
  cabin(w, root, left ? -30.0f : 35.0f, r.between(30, 100), left ? 90.0f : -90.0f);
  for (int i = 0; i < 3; ++i) snowbank(w, root, r, i % 2 == 0, r.between(0, 128));
  for (int i = 0; i < 3; ++i) pine(w, root, r, !left, r.between(0, 128), 6, 45);
  return root;
}

// Feature: a tunnel through the mountain, lit inside.
GameObject& tunnel(World& w) {
  GameObject& root = roadSegment(w, "SnowTunnel", snowRoad());
  const Material rock = patterned(kStone, Pattern::Noise, {0.5f, 0.5f, 0.53f}, {0.2f, 0.2f});
  const Material wall = paint({0.34f, 0.34f, 0.36f});
  mesh(root, Shape::Box, {1, 8, 88}, {-9.8f, 4, 64}, wall);
  mesh(root, Shape::Box, {1, 8, 88}, {14.8f, 4, 64}, wall);
  mesh(root, Shape::Box, {26, 1, 88}, {2.5f, 8.5f, 64}, wall);
  for (float x : {-9.2f, 14.2f})
    mesh(root, Shape::Box, {0.1f, 0.3f, 88}, {x, 6.5f, 64}, glowing({1, 0.85f, 0.5f}, {0.9f, 0.7f, 0.35f}));
  // The three rock boxes frame the entrance: the side ones stop at x -10 and 15 and the upper one
  // starts at height 9, which leaves the tunnel mouth open.
  mesh(root, Shape::Box, {60, 24, 6}, {-40, 12, 23}, rock);
  mesh(root, Shape::Box, {60, 24, 6}, {45, 12, 23}, rock);
  mesh(root, Shape::Box, {30, 14, 6}, {2.5f, 16, 23}, rock);
  mesh(root, Shape::Box, {27, 1.2f, 6.4f}, {2.5f, 9.4f, 23}, paint({0.55f, 0.55f, 0.58f}));
  // The mountain is 50 high around 36, so its lowest point is 11, above the tunnel roof that ends
  // at 9. Made taller or set lower, it would push rock into the roadway.
  mesh(root, Shape::Sphere, {140, 50, 90}, {2.5f, 36, 66}, rock);
  mesh(root, Shape::Sphere, {100, 14, 70}, {2.5f, 58, 60}, paint(kSnow));
  return root;
}

// Feature: a bridge over a frozen river.
GameObject& riverBridge(World& w) {
  RoadStyle style = snowRoad();
  // Set before roadSegment gets the style, so that no ground hides the river. The planes below
  // restore it from 0 to 30 and from 98 to 128.
  style.groundLeft = style.groundRight = false;
  GameObject& root = roadSegment(w, "SnowRiverBridge", style);
  for (float z : {15.0f, 113.0f})
    for (float x : {-63.0f, 68.0f}) mesh(root, Shape::Plane, {110, 1, 30}, {x, -0.02f, z}, style.ground);
  // The ice fills the gap from 30 to 98, 5 below the road. The banks at both ends are 5 high
  // around -2.494, which puts their tops at 0.006; that small height decides what they cover on
  // the road.
  mesh(root, Shape::Plane, {230, 1, 68}, {2.5f, -5, 64}, paint(kIce));
  // The river's snow banks show across the road as white bands: over its lane
  // lines, under its edge lines.
  for (float z : {30.0f, 98.0f}) mesh(root, Shape::Box, {230, 5, 1}, {2.5f, -2.494f, z}, paint(kSnow));
  mesh(root, Shape::Box, {23, 1.2f, 72}, {2.5f, -0.65f, 64}, paint(kTimber));
  for (float x : {-8.9f, 13.9f}) {
    mesh(root, Shape::Box, {0.3f, 0.3f, 72}, {x, 1.1f, 64}, paint(kTimber));
    // Posts stand at 30, 38 and so on up to 94, nine a side, since the next step would be 102.
    for (float z = 30; z <= 98; z += 8)
      mesh(root, Shape::Box, {0.3f, 1.1f, 0.3f}, {x, 0.55f, z}, paint(kTimber));
  }
  for (float z : {48.0f, 80.0f}) mesh(root, Shape::Box, {20, 4.5f, 2}, {2.5f, -3, z}, paint(kStone));
  Scatter r(91);
  // Both trees stand at z 8 on the near bank, one on each side, with gaps of 4 to 20.
  for (int i = 0; i < 2; ++i) pine(w, root, r, i == 0, 8, 4, 20);
  return root;
}

// Feature: a ski lodge with lit windows and a lift climbing behind it.
GameObject& lodge(World& w) {
  GameObject& root = roadSegment(w, "SnowLodge", snowRoad());
  GameObject& l = w.create("Lodge", &root);
  l.transform().setLocalPosition({-34, 0, 60});
  mesh(l, Shape::Box, {14, 8, 30}, {0, 4, 0}, litWindows(kTimber, {1.0f, 0.8f, 0.45f}, {0.35f, 0.3f}));
  // Each wedge is 16 deep and set 7.5 from the middle, so the two overlap by 1 at the ridge and
  // hang 0.5 past the end walls.
  part(w, l, "Roof", Shape::Wedge, {15, 4, 16}, {0, 10, 7.5f}, paint(kSnow), {0, 0, 0});
  part(w, l, "Roof", Shape::Wedge, {15, 4, 16}, {0, 10, -7.5f}, paint(kSnow), {0, 180, 0});
  // Each pylon is 14 further out, 20 further along and 6 higher than the last, from (-50, 7, 20)
  // to (-92, 25, 80).
  for (int i = 0; i < 4; ++i)
    mesh(root, Shape::Cylinder, {0.5f, 14, 0.5f}, {-50.0f - i * 14, 7 + i * 6.0f, 20.0f + i * 20},
         paint(kStone));
  Scatter r(93);
  for (int i = 0; i < 4; ++i) pine(w, root, r, false, 10.0f + i * 30, 3, 30);
  snowbank(w, root, r, true, 110);
  return root;
}

Template seeded(GameObject& (*build)(World&, uint64_t), uint64_t seed) {
  return [build, seed](World& w) -> GameObject& { return build(w, seed); };
}

}  // namespace

EnvironmentContent snowEnvironment() {
  EnvironmentContent e;
  e.plainSets = {
      {seeded(forest, 101), seeded(forest, 102), seeded(forest, 103)},
      {seeded(snowfield, 201), seeded(snowfield, 202)},
  };
  e.features = {tunnel, riverBridge, lodge};
  // Overcast: a low grey lid, no sun to see, a pale brightening where it hides.
  e.sky.top = {0.52f, 0.56f, 0.63f};
  e.sky.horizon = {0.84f, 0.86f, 0.9f};
  e.sky.fog = {0.82f, 0.84f, 0.88f};
  // Fog starts and ends nearer here than in the city (70 to 330) or the desert (90 to 380), so
  // distant scenery fades soonest in snow.
  e.sky.fogStart = 40.0f;
  e.sky.fogEnd = 260.0f;
  e.sky.sunGlow = {0.12f, 0.12f, 0.12f};
  e.sky.hazeColor = {0.86f, 0.88f, 0.92f};
  e.sky.haze = 0.6f;
  e.sunColour = {0.8f, 0.86f, 0.95f};
  e.sunIntensity = 0.4f;
  e.sunEuler = {55.0f, 170.0f, 0.0f};
  return e;
}

}  // namespace rf
