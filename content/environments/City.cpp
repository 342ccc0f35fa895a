/*
 * Supplies the city's road segments and its dusk sky. cityEnvironment only packs build functions
 * into templates; a segment is made when its template is called with a World, and then roadSegment
 * creates the root and the helpers hang scenery on it. Within a segment x runs across the road,
 * whose middle lies at 2.5, y is up and z runs along the road. Random choices come from one
 * Scatter per segment, drawn in turn, so a draw added or removed shifts the scenery built after
 * it.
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

const Vec3 kPavement{0.42f, 0.41f, 0.42f};
const Vec3 kLamp{1.0f, 0.86f, 0.55f};
const Vec3 kWindowGlow{1.0f, 0.8f, 0.48f};
const Vec3 kFacades[] = {{0.3f, 0.3f, 0.34f},  {0.42f, 0.32f, 0.28f}, {0.26f, 0.3f, 0.36f},
                         {0.38f, 0.36f, 0.3f}, {0.22f, 0.24f, 0.28f}, {0.45f, 0.4f, 0.38f}};

RoadStyle cityRoad() {
  RoadStyle s;
  s.asphalt = paint({0.17f, 0.17f, 0.19f});
  s.laneLine = {0.95f, 0.9f, 0.7f};
  s.shoulder = paint({0.5f, 0.5f, 0.5f});
  s.ground = patterned(kPavement, Pattern::Noise, {0.48f, 0.47f, 0.48f}, {0.3f, 0.3f});
  s.groundWidth = 60.0f;
  s.post = paint({0.25f, 0.25f, 0.27f});  // bollards on the kerb
  return s;
}

void streetLight(World& w, GameObject& root, bool left, float z) {
  GameObject& l = w.create("StreetLight", &root);
  // Posts stand 13 either side of the road's middle at 2.5, and the arm reaches inwards: the left
  // lamp head hangs at -10.5 + 2.2 = -8.3, the right one at 13.3.
  const float x = left ? -10.5f : 15.5f;
  const float reach = left ? 2.2f : -2.2f;
  l.transform().setLocalPosition({x, 0, z});
  mesh(l, Shape::Cylinder, {0.25f, 7.5f, 0.25f}, {0, 3.75f, 0}, paint({0.2f, 0.2f, 0.22f}));
  mesh(l, Shape::Box, {2.6f, 0.18f, 0.25f}, {reach * 0.5f, 7.4f, 0}, paint({0.2f, 0.2f, 0.22f}));
  mesh(l, Shape::Box, {0.9f, 0.25f, 0.5f}, {reach, 7.25f, 0}, glowing(kLamp, kLamp));
  // The pool of lamp light on the road below, at dusk.
  Material pool;
  pool.color = {1.0f, 0.82f, 0.5f, 0.32f};
  pool.pattern = Pattern::Blob;
  pool.patternShape = {0.2f, 0.0f, 0.0f, 0.0f};
  pool.unlit = true;
  pool.nightOnly = true;
  mesh(l, Shape::Plane, {9.0f, 1, 9.0f}, {reach, 0.06f, 0}, pool).detailDistance = 160.0f;
}

// A block of buildings along one side, lit windows facing the road.
void buildings(World& w, GameObject& root, Scatter& r, bool left, float minH, float maxH) {
  float z = r.between(0, 6);
  while (z < kSegmentLength - 8) {
    const float depth = r.between(12, 22);
    const float length = r.between(14, 30);
    const float h = r.between(minH, maxH);
    // Half the depth is added to the setback so that the wall facing the road does not depend on
    // the depth. With depth 20 and a draw of 2, the left centre is -28 and that wall stands at
    // -18.
    const float x = left ? -16.0f - depth * 0.5f - r.between(0, 3) : 21.0f + depth * 0.5f + r.between(0, 3);
    // The cast drops the fraction, so a draw of up to 5.99 gives an index from 0 to 5 for the six
    // facades. The bound has to follow the size of the table.
    const Vec3 facade = kFacades[static_cast<int>(r.between(0, 5.99f))];
    GameObject& b = part(w, root, "Building", Shape::Box, {depth, h, length},
                         {x, h * 0.5f, z + length * 0.5f}, litWindows(facade, kWindowGlow, {0.33f, 0.28f}));
    // The offset is from the building's centre, so h / 2 is the roof and 1.25 more seats the 2.5
    // high box on it. The box draws nothing itself, so its odds can change without moving later
    // buildings.
    if (r.chance(0.4f))
      mesh(b, Shape::Box, {depth * 0.4f, 2.5f, length * 0.3f}, {0, h * 0.5f + 1.25f, 0}, paint(facade));
    z += length + r.between(2, 6);
  }
}

// Shop fronts: low buildings with a glowing strip and awning above the pavement.
void shops(World& w, GameObject& root, Scatter& r, bool left) {
  static const Vec3 signs[] = {
      {0.9f, 0.2f, 0.3f}, {0.2f, 0.6f, 0.9f}, {0.95f, 0.7f, 0.1f}, {0.3f, 0.85f, 0.4f}};
  for (float z = 4; z < kSegmentLength - 16; z += 26) {
    const float h = r.between(6, 11);
    const float x = left ? -22.0f : 27.0f;
    GameObject& s =
        part(w, root, "Shop", Shape::Box, {12, h, 22}, {x, h * 0.5f, z + 11},
             litWindows(kFacades[static_cast<int>(r.between(0, 5.99f))], kWindowGlow, {0.3f, 0.3f}));
    const Vec3 sign = signs[static_cast<int>(r.between(0, 3.99f))];
    // Taking off h / 2 measures from the ground, so signs sit at 3.6 and awnings at 2.8 whatever
    // the shop's height. The wall is 6 from the centre, and 6.1 brings the sign out in front of
    // it.
    mesh(s, Shape::Box, {0.3f, 1.0f, 18}, {left ? 6.1f : -6.1f, -h * 0.5f + 3.6f, 0},
         glowing(sign, sign * 0.8f));
    mesh(s, Shape::Box, {2.5f, 0.2f, 20}, {left ? 7.2f : -7.2f, -h * 0.5f + 2.8f, 0}, paint(sign * 0.6f));
  }
}

// Plain: towers on both sides.
GameObject& downtown(World& w, uint64_t seed) {
  GameObject& root = roadSegment(w, "CityDowntown", cityRoad());
  Scatter r(seed);
  buildings(w, root, r, true, 18, 45);
  buildings(w, root, r, false, 18, 45);
  for (int i = 0; i < 4; ++i) streetLight(w, root, i % 2 == 0, 16.0f + i * 32.0f);
  return root;
}

// Plain: shops on one side, flats on the other.
GameObject& shopStreet(World& w, uint64_t seed) {
  GameObject& root = roadSegment(w, "CityShops", cityRoad());
  Scatter r(seed);
  // The seed's parity picks the side: 304 puts the shops on the left, 305 on the right.
  const bool left = seed % 2 == 0;
  shops(w, root, r, left);
  buildings(w, root, r, !left, 12, 24);
  for (int i = 0; i < 4; ++i) streetLight(w, root, i % 2 == 1, 16.0f + i * 32.0f);
  return root;
}

// An elevated railway crossing over the road.
GameObject& railBridge(World& w) {
  GameObject& root = roadSegment(w, "CityRailBridge", cityRoad());
  Scatter r(311);
  buildings(w, root, r, true, 14, 30);
  buildings(w, root, r, false, 14, 30);
  // The deck spans heights 8.2 to 9.8, so the 8.2 high piers end at its underside and the
  // parapets, centred at 10.2, start at its top. Change one and the others must follow.
  mesh(root, Shape::Box, {80, 1.6f, 10}, {2.5f, 9, 64}, paint({0.35f, 0.33f, 0.32f}));
  mesh(root, Shape::Box, {80, 0.8f, 0.3f}, {2.5f, 10.2f, 59.2f}, paint({0.5f, 0.2f, 0.15f}));
  mesh(root, Shape::Box, {80, 0.8f, 0.3f}, {2.5f, 10.2f, 68.8f}, paint({0.5f, 0.2f, 0.15f}));
  for (float x : {-11.5f, 16.5f})
    mesh(root, Shape::Box, {1.5f, 8.2f, 6}, {x, 4.1f, 64}, paint({0.35f, 0.33f, 0.32f}));
  mesh(root, Shape::Box, {26, 3, 3}, {-6, 11.5f, 62},
       litWindows({0.7f, 0.7f, 0.72f}, kWindowGlow, {0.6f, 0.7f}));
  for (int i = 0; i < 2; ++i) streetLight(w, root, i == 0, 30.0f + i * 64.0f);
  return root;
}

// A park with trees behind a low wall on one side.
GameObject& park(World& w) {
  GameObject& root = roadSegment(w, "CityPark", cityRoad());
  Scatter r(331);
  mesh(root, Shape::Plane, {40, 1, 120}, {-31, 0.01f, 64}, paint({0.2f, 0.34f, 0.18f}));
  mesh(root, Shape::Box, {0.6f, 1, 120}, {-11.5f, 0.5f, 64}, paint({0.5f, 0.46f, 0.42f}));
  for (int i = 0; i < 6; ++i) {
    GameObject& t = w.create("Tree", &root);
    // Trees stay between -45 and -16, on the lawn that reaches from -51 to -11. Steps of 20 with 4
    // either way keep them at least 12 apart along the road.
    t.transform().setLocalPosition({r.between(-45, -16), 0, 10.0f + i * 20 + r.between(-4, 4)});
    mesh(t, Shape::Cylinder, {0.5f, 3, 0.5f}, {0, 1.5f, 0}, paint({0.32f, 0.22f, 0.14f}));
    mesh(t, Shape::Sphere, {4.5f, 4, 4.5f}, {0, 4.6f, 0}, paint({0.16f, 0.34f, 0.16f}));
  }
  buildings(w, root, r, false, 16, 36);
  for (int i = 0; i < 4; ++i) streetLight(w, root, i % 2 == 0, 16.0f + i * 32.0f);
  return root;
}

}  // namespace

EnvironmentContent cityEnvironment() {
  EnvironmentContent e;
  auto seeded = [](GameObject& (*build)(World&, uint64_t), uint64_t seed) -> Template {
    // Captured by value, because the template is called after this function has returned.
    // railBridge and park take only a World, so they go in without this wrapper.
    return [build, seed](World& w) -> GameObject& { return build(w, seed); };
  };
  e.plainSets = {{seeded(downtown, 301), seeded(downtown, 302), seeded(downtown, 303),
                  seeded(shopStreet, 304), seeded(shopStreet, 305), railBridge, park}};
  // Dusk: the sun just down behind the towers ahead, lamps and windows lit.
  e.sky.top = {0.1f, 0.11f, 0.28f};
  e.sky.horizon = {0.92f, 0.52f, 0.36f};
  e.sky.fog = {0.46f, 0.34f, 0.36f};
  e.sky.fogStart = 70.0f;
  e.sky.fogEnd = 330.0f;
  e.sky.sunDisc = {1.0f, 0.6f, 0.32f};
  e.sky.sunGlow = {0.5f, 0.2f, 0.08f};
  e.sky.sunSize = 6.0f;
  e.sky.hazeColor = {0.75f, 0.42f, 0.4f};
  e.sky.haze = 0.35f;
  e.sky.lightsOn = true;
  e.sunColour = {1.0f, 0.62f, 0.4f};
  e.sunIntensity = 0.35f;
  e.sunEuler = {6.0f, 190.0f, 0.0f};
  return e;
}

}  // namespace rf
