/*
 * Builds the desert's road segments and describes its sky. desertEnvironment groups the seeded
 * plain segments in four sets of two and lists three features that take no seed; a segment is
 * built only when its template is called with a World. The small builders draw sizes and positions
 * from the Scatter they are handed, mostly with Scatter::side for the distance from the road. The
 * features are laid out chiefly in fixed numbers that have to fit together.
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

const Vec3 kSand{0.74f, 0.6f, 0.4f};
const Vec3 kDune{0.8f, 0.64f, 0.42f};
const Vec3 kRock{0.52f, 0.34f, 0.24f};
const Vec3 kMesa{0.6f, 0.34f, 0.22f};
const Vec3 kCactus{0.24f, 0.44f, 0.2f};
const Vec3 kWood{0.4f, 0.28f, 0.17f};
const Vec3 kConcrete{0.6f, 0.58f, 0.55f};

RoadStyle desertRoad() {
  RoadStyle s;
  s.asphalt = paint({0.3f, 0.28f, 0.27f});
  s.laneLine = {0.9f, 0.86f, 0.7f};
  s.shoulder = paint({0.66f, 0.56f, 0.4f});
  s.ground = patterned(kSand, Pattern::Noise, {0.84f, 0.7f, 0.48f}, {0.06f, 0.06f});
  return s;
}

void dune(World& w, GameObject& root, Scatter& r, bool left, float z) {
  const Vec3 size(r.between(18, 34), r.between(3, 8), r.between(14, 26));
  // The centre is sunk by a quarter of the height, so only the cap shows: a dune 8 high has its
  // centre at -2 and its top at 2.
  part(w, root, "Dune", Shape::Sphere, size, {r.side(left, 8, 40), -size.y * 0.25f, z}, paint(kDune));
}

void rock(World& w, GameObject& root, Scatter& r, bool left, float z) {
  // One scale sets all three sides. The centre sits at 0.35 of the height instead of half, which
  // buries the bottom 0.15 and hides much of the gap under a tilted box.
  const float s = r.between(1.2f, 3.5f);
  part(w, root, "Rock", Shape::Box, {s * 1.4f, s, s * 1.1f}, {r.side(left, 3, 22), s * 0.35f, z},
       paint(kRock), {r.between(-15, 15), r.between(0, 90), r.between(-15, 15)});
}

void cactus(World& w, GameObject& root, Scatter& r, bool left, float z) {
  const float h = r.between(3.0f, 5.5f);
  GameObject& c = w.create("Cactus", &root);
  c.transform().setLocalPosition({r.side(left, 3, 26), 0, z});
  mesh(c, Shape::Cylinder, {0.7f, h, 0.7f}, {0, h * 0.5f, 0}, paint(kCactus));
  // With h = 5 this arm runs from 2 to 4, and the short box at 2.1 joins its foot to the trunk.
  mesh(c, Shape::Cylinder, {0.45f, h * 0.4f, 0.45f}, {0.8f, h * 0.6f, 0}, paint(kCactus));
  mesh(c, Shape::Box, {0.9f, 0.4f, 0.4f}, {0.4f, h * 0.42f, 0}, paint(kCactus));
  if (r.chance(0.6f)) mesh(c, Shape::Cylinder, {0.4f, h * 0.3f, 0.4f}, {-0.7f, h * 0.5f, 0}, paint(kCactus));
}

void mesa(World& w, GameObject& root, Scatter& r, bool left, float z) {
  const Vec3 size(r.between(25, 45), r.between(14, 28), r.between(25, 45));
  GameObject& m = part(w, root, "Mesa", Shape::Box, size, {r.side(left, 45, 80), size.y * 0.5f, z},
                       patterned(kMesa, Pattern::Stripes, {0.7f, 0.44f, 0.3f}, {0.0f, 0.25f}));
  // A skirt 1.5 times as wide around the foot. Its offset is from the mesa's centre: for a mesa 20
  // high, -10 + 2 = -8 is a world height of 2, so the 4 high cone stands on the ground.
  mesh(m, Shape::Cone, {size.x * 1.5f, 4, size.z * 1.5f}, {0, -size.y * 0.5f + 2, 0}, paint(kRock));
}

void telegraphPole(World& w, GameObject& root, float x, float z) {
  GameObject& p = w.create("Pole", &root);
  p.transform().setLocalPosition({x, 0, z});
  mesh(p, Shape::Cylinder, {0.3f, 8, 0.3f}, {0, 4, 0}, paint(kWood));
  mesh(p, Shape::Box, {2.4f, 0.2f, 0.2f}, {0, 7.4f, 0}, paint(kWood));
}

// Plain set 0: open dunes.
GameObject& dunes(World& w, uint64_t seed) {
  GameObject& root = roadSegment(w, "DesertDunes", desertRoad());
  Scatter r(seed);
  for (int i = 0; i < 3; ++i) {
    dune(w, root, r, true, 20.0f + i * 42.0f + r.between(-8, 8));
    dune(w, root, r, false, 8.0f + i * 42.0f + r.between(-8, 8));
  }
  for (int i = 0; i < 3; ++i) rock(w, root, r, r.chance(0.5f), r.between(0, 128));
  return root;
}

// Plain set 1: red mesas on the horizon, boulders near the road.
GameObject& mesas(World& w, uint64_t seed) {
  GameObject& root = roadSegment(w, "DesertMesas", desertRoad());
  Scatter r(seed);
  mesa(w, root, r, true, r.between(20, 60));
  mesa(w, root, r, false, r.between(60, 110));
  for (int i = 0; i < 5; ++i) rock(w, root, r, i % 2 == 0, 12.0f + i * 24.0f);
  dune(w, root, r, r.chance(0.5f), r.between(0, 128));
  return root;
}

// Plain set 2: a cactus field.
GameObject& cacti(World& w, uint64_t seed) {
  GameObject& root = roadSegment(w, "DesertCacti", desertRoad());
  Scatter r(seed);
  for (int i = 0; i < 7; ++i) cactus(w, root, r, i % 2 == 0, 8.0f + i * 17.0f + r.between(-4, 4));
  for (int i = 0; i < 2; ++i) rock(w, root, r, i == 0, r.between(0, 128));
  dune(w, root, r, r.chance(0.5f), r.between(30, 100));
  return root;
}

// Plain set 3: a telegraph line beside the road.
GameObject& poles(World& w, uint64_t seed) {
  GameObject& root = roadSegment(w, "DesertPoles", desertRoad());
  Scatter r(seed);
  const bool left = seed % 2 == 0;
  // Poles at 16, 48, 80 and 112 leave 16 at both ends of a 128 long segment, so the spacing of 32
  // carries on across a join.
  for (int i = 0; i < 4; ++i) telegraphPole(w, root, left ? -14.0f : 19.0f, 16.0f + i * 32.0f);
  // The wire lies at 7.5, the top of the crossbars (7.4 plus half of 0.2), and shares the poles'
  // x, so these numbers change together with the poles.
  GameObject& wire = part(w, root, "Wire", Shape::Box, {0.05f, 0.05f, kSegmentLength},
                          {left ? -14.0f : 19.0f, 7.5f, 64.0f}, paint({0.15f, 0.15f, 0.15f}));
  (void)wire;
  for (int i = 0; i < 3; ++i) cactus(w, root, r, !left, r.between(0, 128));
  rock(w, root, r, left, r.between(0, 128));
  dune(w, root, r, !left, r.between(20, 110));
  return root;
}

// Feature: the road crosses a dry canyon on a bridge.
GameObject& canyonBridge(World& w) {
  RoadStyle style = desertRoad();
  // Has to be set before roadSegment gets the style, so that no ground covers the canyon. The four
  // planes below put sand back at the ends only, z 0 to 20 and 108 to 128, with their inner edges
  // at -8 and 13.
  style.groundLeft = style.groundRight = false;
  GameObject& root = roadSegment(w, "DesertCanyonBridge", style);
  const Material sand = style.ground;
  for (float z : {10.0f, 118.0f})
    for (float x : {-63.0f, 68.0f}) mesh(root, Shape::Plane, {110, 1, 20}, {x, -0.02f, z}, sand);
  const Material wall = patterned(kMesa, Pattern::Stripes, {0.7f, 0.44f, 0.3f}, {0.0f, 0.3f});
  mesh(root, Shape::Box, {230, 16, 2}, {2.5f, -8, 21}, wall);
  mesh(root, Shape::Box, {230, 16, 2}, {2.5f, -8, 107}, wall);
  mesh(root, Shape::Plane, {230, 1, 86}, {2.5f, -16, 64}, paint({0.5f, 0.36f, 0.26f}));
  // Raised 0.1 above the canyon floor, because two planes at the same height would flicker through
  // each other.
  mesh(root, Shape::Plane, {230, 1, 10}, {2.5f, -15.9f, 64}, paint({0.62f, 0.52f, 0.4f}));
  // The top is at -0.8 + 0.75 = -0.05, just under the road. At 92 long the deck runs from 18 to
  // 110, past the outer faces of both canyon walls at 20 and 108.
  mesh(root, Shape::Box, {23, 1.5f, 92}, {2.5f, -0.8f, 64}, paint(kConcrete));
  for (float x : {-8.9f, 13.9f}) {
    mesh(root, Shape::Box, {0.4f, 1.1f, 92}, {x, 0.55f, 64}, paint({0.75f, 0.72f, 0.68f}));
    mesh(root, Shape::Box, {0.3f, 0.2f, 92}, {x, 1.2f, 64}, paint({0.85f, 0.2f, 0.15f}));
  }
  // The piers run from the canyon floor at -16 up to -1, a little way into the deck, whose
  // underside is at -1.55.
  for (float z : {40.0f, 64.0f, 88.0f})
    mesh(root, Shape::Box, {6, 15, 3}, {2.5f, -8.5f, z}, paint(kConcrete));
  return root;
}

// Feature: a roadside gas station with a glowing sign.
GameObject& gasStation(World& w) {
  GameObject& root = roadSegment(w, "DesertGasStation", desertRoad());
  GameObject& st = w.create("GasStation", &root);
  // Parts made on this object are placed relative to this point, so moving it moves the whole
  // station. A smaller local x is nearer the road.
  st.transform().setLocalPosition({30, 0, 64});
  mesh(st, Shape::Plane, {30, 1, 60}, {0, 0.01f, 0}, paint({0.42f, 0.42f, 0.42f}));
  mesh(st, Shape::Box, {18, 0.8f, 22}, {-2, 5.6f, -6}, paint({0.9f, 0.9f, 0.88f}));
  mesh(st, Shape::Box, {18.2f, 0.3f, 22.2f}, {-2, 5.1f, -6},
       glowing({0.85f, 0.15f, 0.1f}, {0.4f, 0.05f, 0.0f}));
  for (float x : {-9.0f, 5.0f})
    for (float z : {-15.0f, 3.0f})
      mesh(st, Shape::Cylinder, {0.5f, 5.2f, 0.5f}, {x, 2.6f, z}, paint(kConcrete));
  for (float z : {-11.0f, -1.0f}) {
    mesh(st, Shape::Box, {1.2f, 1.8f, 0.8f}, {-2, 0.9f, z}, paint({0.85f, 0.15f, 0.1f}));
    // At 0.82 deep against the pump's 0.8, the screen stands 0.01 out of both faces; at equal
    // depth the surfaces would coincide.
    mesh(st, Shape::Box, {0.9f, 0.5f, 0.82f}, {-2, 1.3f, z}, glowing({0.1f, 0.1f, 0.1f}, {0.2f, 0.8f, 0.3f}));
  }
  mesh(st, Shape::Box, {10, 4.5f, 14}, {8, 2.25f, 16},
       litWindows({0.85f, 0.8f, 0.7f}, {0.95f, 0.85f, 0.55f}, {0.4f, 0.35f}));
  mesh(st, Shape::Box, {10.4f, 0.6f, 14.4f}, {8, 4.8f, 16}, paint({0.85f, 0.15f, 0.1f}));
  mesh(st, Shape::Cylinder, {0.6f, 11, 0.6f}, {-14, 5.5f, -26}, paint(kConcrete));
  mesh(st, Shape::Box, {0.6f, 3.5f, 5.5f}, {-14, 11.5f, -26},
       glowing({0.95f, 0.75f, 0.1f}, {0.6f, 0.45f, 0.05f}));
  Scatter r(57);
  // Cacti go on the left only, since the station takes up the right side.
  for (int i = 0; i < 3; ++i) cactus(w, root, r, true, r.between(0, 128));
  return root;
}

// Feature: a crossing highway passes over the road.
GameObject& overpass(World& w) {
  GameObject& root = roadSegment(w, "DesertOverpass", desertRoad());
  const Material concrete = paint(kConcrete);
  mesh(root, Shape::Box, {90, 1.4f, 13}, {2.5f, 8.2f, 64}, concrete);
  mesh(root, Shape::Box, {90, 0.9f, 0.4f}, {2.5f, 9.3f, 57.7f}, paint({0.8f, 0.78f, 0.74f}));
  mesh(root, Shape::Box, {90, 0.9f, 0.4f}, {2.5f, 9.3f, 70.3f}, paint({0.8f, 0.78f, 0.74f}));
  mesh(root, Shape::Box, {90, 0.2f, 13.2f}, {2.5f, 7.45f, 64}, paint({0.45f, 0.42f, 0.4f}));
  for (float x : {-12.0f, 17.0f}) mesh(root, Shape::Box, {2, 7.6f, 9}, {x, 3.8f, 64}, concrete);
  mesh(root, Shape::Wedge, {20, 9, 14}, {-52, 4.5f, 64}, paint(kDune));
  // Placed at z 57.3, in front of the near parapet at 57.7, so the sign shows to cars coming up
  // the segment.
  mesh(root, Shape::Box, {3.5f, 1.8f, 0.3f}, {2.5f, 10.6f, 57.3f},
       glowing({0.1f, 0.45f, 0.2f}, {0.05f, 0.15f, 0.05f}));
  Scatter r(77);
  // A dune is at most 26 deep, so one centred at 40 ends by 53, short of the deck's near edge at
  // 57.5.
  for (int i = 0; i < 2; ++i) dune(w, root, r, i == 0, r.between(0, 40));
  rock(w, root, r, false, 100);
  return root;
}

// Binds a seed to a build function to get the one-argument form a Template needs. Both are
// captured by value, and nothing is built until the template is called.
Template seeded(GameObject& (*build)(World&, uint64_t), uint64_t seed) {
  return [build, seed](World& w) -> GameObject& { return build(w, seed); };
}

}  // namespace

EnvironmentContent desertEnvironment() {
  EnvironmentContent e;
  e.plainSets = {
      {seeded(dunes, 11), seeded(dunes, 12)},
      {seeded(mesas, 21), seeded(mesas, 22)},
      {seeded(cacti, 31), seeded(cacti, 32)},
      {seeded(poles, 41), seeded(poles, 42)},
  };
  e.features = {canyonBridge, gasStation, overpass};
  e.sky.top = {0.3f, 0.52f, 0.85f};
  e.sky.horizon = {0.96f, 0.86f, 0.68f};
  e.sky.fog = {0.93f, 0.84f, 0.68f};
  e.sky.fogStart = 90.0f;
  e.sky.fogEnd = 380.0f;
  // A low sun ahead and to the left, in a warm haze over the dunes.
  e.sky.sunDisc = {1.0f, 0.95f, 0.78f};
  e.sky.sunGlow = {0.55f, 0.38f, 0.16f};
  e.sky.sunSize = 4.5f;
  e.sky.hazeColor = {0.98f, 0.84f, 0.62f};
  e.sky.haze = 0.55f;
  e.sunColour = {1.0f, 0.86f, 0.66f};
  e.sunIntensity = 0.45f;
  // Pitch 13 keeps the light low. Yaw 160 sends it back down the road and towards positive x,
  // which puts its source ahead on the left.
  e.sunEuler = {13.0f, 160.0f, 0.0f};
  return e;
}

}  // namespace rf
