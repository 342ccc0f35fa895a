// The road and traffic content keeps the promises the behaviours rely on:
// segment length and volumes, set sizes, the vehicles' parts.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "app/App.hpp"
#include "content/environments/Environment.hpp"
#include "content/road/RoadContent.hpp"
#include "content/road/RoadSegment.hpp"
#include "content/traffic/Vehicles.hpp"
#include "game/road/Car_Traffic_Script.hpp"
#include "game/road/FrontCollider.hpp"
#include "game/road/TrafficGenrator.hpp"

namespace rf {
namespace {

// Builds every road segment and traffic vehicle from its template in a headless app's world, then
// inspects the resulting objects for the parts, sizes and tags that the road and traffic code
// looks up. The helpers search a built object at different depths: direct children by tag, the
// whole tree, or all its renderers. Segment tests flatten an environment's features and plain sets
// into one list so that both meet the same rules. The fleet tests check each vehicle alone and
// also gather values across the fleet to show that it varies.
class ContentTest : public ::testing::Test {
 protected:
  GameObject& build(const Template& t) { return world.instantiate(t); }
  // Looks one level down only and returns the first match, or null when there is none. A tagged
  // volume nested deeper therefore counts as missing.
  static GameObject* directChildTagged(const GameObject& o, const std::string& tag) {
    for (size_t i = 0; i < o.childCount(); ++i)
      if (o.child(i)->compareTag(tag)) return o.child(i);
    return nullptr;
  }
  // Adds the object itself first and then its descendants, depth first, so the root is part of the
  // result.
  static void collect(GameObject& o, std::vector<GameObject*>& out) {
    out.push_back(&o);
    for (size_t i = 0; i < o.childCount(); ++i) collect(*o.child(i), out);
  }
  static std::vector<GameObject*> tree(GameObject& o) {
    std::vector<GameObject*> out;
    collect(o, out);
    return out;
  }
  static std::vector<MeshRenderer*> renderers(GameObject& o) {
    std::vector<MeshRenderer*> out;
    o.collectInChildren(out, true);
    return out;
  }

  struct NamedEnvironment {
    const char* name;
    EnvironmentContent content;
  };

  App app{1, makeMemoryPrefStore(), std::make_unique<HeadlessPlatform>(), Config()};
  // Bound to a member of app, so app must stay declared above it.
  World& world = app.world;
};

TEST_F(ContentTest, EverySegmentIs128LongWithItsVolumes) {
  struct Env {
    const char* name;
    EnvironmentContent content;
    size_t plainSets, featuresAtLeast;
  };
  // The number of plain sets must match exactly, while features are only a lower bound: adding a
  // feature passes, adding a plain set needs a new number here.
  const Env envs[] = {{"desert", desertEnvironment(), 4, 2},
                      {"snow", snowEnvironment(), 2, 2},
                      {"city", cityEnvironment(), 1, 0}};
  for (const Env& e : envs) {
    EXPECT_EQ(e.content.plainSets.size(), e.plainSets) << e.name;
    EXPECT_GE(e.content.features.size(), e.featuresAtLeast) << e.name;
    std::vector<Template> all = e.content.features;
    for (const auto& set : e.content.plainSets) {
      EXPECT_FALSE(set.empty()) << e.name;
      all.insert(all.end(), set.begin(), set.end());
    }
    // Two features whose roots share a name collapse into one entry, so the set comes out smaller
    // than the list and the comparison fails.
    std::set<std::string> featureNames;
    for (const Template& f : e.content.features) featureNames.insert(build(f).name());
    EXPECT_EQ(featureNames.size(), e.content.features.size()) << e.name << ": features look alike";
    for (const Template& tpl : all) {
      GameObject& root = build(tpl);
      SCOPED_TRACE(std::string(e.name) + "/" + root.name());
      // With the root at the origin, world bounds can be compared directly with distances along
      // the segment, as the trigger check below does.
      EXPECT_EQ(root.transform().localPosition(), Vec3(0.0f));
      GameObject* reset = directChildTagged(root, "trackreset");
      ASSERT_NE(reset, nullptr);
      ASSERT_NE(reset->get<Collider>(), nullptr);
      EXPECT_TRUE(reset->get<Collider>()->isTrigger);
      const Aabb box = reset->get<Collider>()->worldBounds();
      EXPECT_GT(box.min.z, kSegmentLength) << "left only once the segment is behind the camera";
      // The trigger has to span at least 20.5 units across, from -7.75 to 12.75, so that it covers
      // the full width whichever lane is driven.
      EXPECT_LE(box.min.x, -7.75f);
      EXPECT_GE(box.max.x, 12.75f);
      for (const char* side : {"sideL", "sideR"}) {
        GameObject* s = directChildTagged(root, side);
        ASSERT_NE(s, nullptr) << side;
        EXPECT_TRUE(s->get<Collider>()->isTrigger);
        EXPECT_FLOAT_EQ(s->get<Collider>()->size.z, kSegmentLength);
      }
      bool road = false;
      // One renderer must meet all three conditions. An offset of half the length centres the
      // surface at 64, so it runs from 64 - 64 = 0 to 64 + 64 = 128 and meets the next segment
      // without a gap.
      for (MeshRenderer* r : renderers(root))
        road |= r->material.pattern == Pattern::DashedLines && r->size.z == kSegmentLength &&
                r->offset.z == kSegmentLength / 2;
      EXPECT_TRUE(road) << "a road surface with lane markings covering 0..128";
    }
  }
}

TEST_F(ContentTest, CitySegmentsHaveLitWindowsAndStreetLights) {
  const EnvironmentContent city = cityEnvironment();
  // The first set is the only one, as the segment test holds the city to a single plain set.
  // Windows and lamps may sit on different renderers, but each segment needs both.
  for (const Template& tpl : city.plainSets[0]) {
    GameObject& root = build(tpl);
    bool windows = false, lamps = false;
    for (MeshRenderer* r : renderers(root)) {
      windows |= r->material.pattern == Pattern::LitCells;
      lamps |= r->material.emissive.r > 0.5f;
    }
    EXPECT_TRUE(windows) << root.name();
    EXPECT_TRUE(lamps) << root.name();
  }
}

// The markings are strips of their own over the asphalt: each must lie where a
// driver expects it, between two of the lanes the traffic drives in, and none across one.
TEST_F(ContentTest, LaneLinesLieBetweenTheTrafficLanes) {
  GameObject& player = world.create("Player");
  addRoadAndTraffic(world, player);
  // The lanes come from the spawner that uses them, not from numbers repeated here, so moving a
  // lane without moving its lines fails the test.
  const TrafficGenrator* spawner = world.findObjectOfType<TrafficGenrator>();
  ASSERT_NE(spawner, nullptr);
  const std::vector<float> lanes = spawner->traffic_Lane;
  ASSERT_EQ(lanes.size(), 4u);
  const NamedEnvironment envs[] = {
      {"desert", desertEnvironment()}, {"snow", snowEnvironment()}, {"city", cityEnvironment()}};
  for (const NamedEnvironment& e : envs) {
    std::vector<Template> all = e.content.features;
    for (const auto& set : e.content.plainSets) all.insert(all.end(), set.begin(), set.end());
    for (const Template& tpl : all) {
      GameObject& root = build(tpl);
      SCOPED_TRACE(std::string(e.name) + "/" + root.name());
      const MeshRenderer* asphalt = nullptr;
      std::vector<const MeshRenderer*> lines;  // narrow strips just above the road, on the root
      for (const MeshRenderer* r : root.getAll<MeshRenderer>()) {
        if (r->shape != Shape::Plane) continue;
        if (r->size.x == 2 * kRoadHalfWidth && r->offset.x == kRoadCentreX) asphalt = r;
        // The width limit keeps the asphalt out of this list. A strip near the road's edge can
        // also get in; it is not matched to a gap between lanes, but must still keep clear of
        // them.
        const bool onRoad = std::abs(r->offset.x - kRoadCentreX) < kRoadHalfWidth && r->offset.y > 0.0f &&
                            r->offset.y < 0.05f && r->size.x < 1.0f;
        if (onRoad) lines.push_back(r);
      }
      ASSERT_NE(asphalt, nullptr);
      for (size_t i = 0; i + 1 < lanes.size(); ++i) {
        // Neighbours in the list are taken as neighbours on the road, so the lanes must be listed
        // in order across it. Lanes at -5 and 0, for example, want a line at -2.5.
        const float between = 0.5f * (lanes[i] + lanes[i + 1]);
        const bool centre = std::abs(between - kRoadCentreX) < 0.01f;
        int found = 0;
        for (const MeshRenderer* l : lines) {
          if (std::abs(l->offset.x - between) > 0.01f) continue;
          ++found;
          EXPECT_GT(l->offset.y, asphalt->offset.y) << "above the asphalt, or it fights it for the pixels";
          EXPECT_FLOAT_EQ(l->offset.z - l->size.z * 0.5f, 0.0f) << "from the segment's start";
          EXPECT_FLOAT_EQ(l->offset.z + l->size.z * 0.5f, kSegmentLength) << "to its end";
          EXPECT_EQ(l->material.pattern, centre ? Pattern::None : Pattern::DashedLines)
              << "at x " << between << ": solid between the directions, dashed between lanes";
          // A solid line shows its base colour and a dashed one its pattern colour, so the one
          // compared with the asphalt depends on the kind of line.
          const Vec3 lit = centre ? Vec3(l->material.color) : Vec3(l->material.patternColor);
          EXPECT_NE(lit, Vec3(asphalt->material.color)) << "a line shows";
        }
        EXPECT_EQ(found, 1) << "one line between the lanes at x " << lanes[i] << " and " << lanes[i + 1];
      }
      // Covers every strip found, not just those matched above. With lanes 5 apart, a line midway
      // is 2.5 from either centre and passes the limit of 1.5.
      for (const MeshRenderer* l : lines)
        for (float lane : lanes)
          EXPECT_GT(std::abs(l->offset.x - lane), 1.5f) << "a line across the lane at x " << lane;
    }
  }
}

TEST_F(ContentTest, EachEnvironmentHasItsOwnLight) {
  const EnvironmentContent desert = desertEnvironment(), snow = snowEnvironment(), city = cityEnvironment();
  // Warm and cool are judged by comparing the red and blue channels, which leaves the exact
  // colours free to be tuned.
  EXPECT_GT(desert.sunColour.r, desert.sunColour.b) << "warm";
  EXPECT_GT(snow.sunColour.b, snow.sunColour.r) << "cool";
  EXPECT_GT(city.sunColour.r, city.sunColour.b) << "warm evening";
  EXPECT_NE(desert.sky.top, snow.sky.top);
  EXPECT_NE(snow.sky.top, city.sky.top);
}

TEST_F(ContentTest, TheFleetHasEveryPartATrafficCarNeeds) {
  const std::vector<Template> fleet = trafficVehicles();
  ASSERT_GE(fleet.size(), 28u);
  std::set<float> lengths;
  std::set<std::vector<float>> colours;
  std::set<int> wheelCounts;
  for (const Template& tpl : fleet) {
    GameObject& car = build(tpl);
    SCOPED_TRACE(car.name());
    EXPECT_TRUE(car.compareTag("trafficCar"));
    const Collider* body = car.get<Collider>();
    ASSERT_NE(body, nullptr);
    EXPECT_FALSE(body->isTrigger);
    lengths.insert(body->size.z);
    auto* script = car.get<Car_Traffic_Script>();
    ASSERT_NE(script, nullptr);
    EXPECT_TRUE(script->wheelNumber == 4 || script->wheelNumber == 6 || script->wheelNumber == 8);
    wheelCounts.insert(script->wheelNumber);
    // Wheel slots must be filled from the first without gaps: with four wheels, t[0] to t[3] are
    // set and the remaining slots are empty.
    for (int i = 0; i < Car_Traffic_Script::kMaxWheels; ++i)
      EXPECT_EQ(static_cast<bool>(script->t[i]), i < script->wheelNumber) << "wheel " << i + 1;
    ASSERT_TRUE(script->leftIndicator && script->rightIndicator);
    EXPECT_FALSE(script->leftIndicator->activeSelf());
    EXPECT_FALSE(script->rightIndicator->activeSelf());
    // The crash effect has to be the first child, since a crash switches on child 0. Putting
    // another part before it would switch on that part instead.
    GameObject* crash = car.child(0);
    ASSERT_NE(crash, nullptr);
    EXPECT_FALSE(crash->activeSelf());
    EXPECT_NE(crash->get<ParticleEmitter>(), nullptr);
    GameObject* nearMiss = directChildTagged(car, "closecall");
    ASSERT_NE(nearMiss, nullptr);
    EXPECT_TRUE(nearMiss->get<Collider>()->isTrigger);
    int front = 0, left = 0, right = 0, meshes = 0;
    // The sensor and side volumes may sit at any depth, so the whole tree is searched. A front
    // sensor counts only if the script and a trigger collider are on the same object.
    for (GameObject* o : tree(car)) {
      if (o->get<FrontCollider>() && o->get<Collider>() && o->get<Collider>()->isTrigger) ++front;
      left += o->name() == "Left";
      right += o->name() == "Right";
    }
    for (MeshRenderer* r : renderers(car)) {
      ++meshes;
      // Only renderers on the Body object directly under the car are held to being static; wheels
      // and other parts are left out of this check.
      if (r->gameObject().parent() == &car && r->gameObject().name() == "Body") {
        EXPECT_TRUE(r->isStatic);
      }
    }
    EXPECT_EQ(front, 1);
    EXPECT_GE(left, 1);
    EXPECT_GE(right, 1);
    EXPECT_GE(meshes, 10);
    EXPECT_LE(meshes, 44) << "a car's parts are the frame's largest share of instances";
    // Picks out large painted panels: boxes wider than 1.5 that give off no light. Lamps and
    // narrow trim would otherwise add colours and make the fleet look more varied than its paint.
    for (MeshRenderer* r : renderers(*car.findChild("Body")))
      if ((r->shape == Shape::Box || r->shape == Shape::TaperedBox) && r->size.x > 1.5f &&
          r->material.emissive == Vec3(0.0f))
        colours.insert({r->material.color.r, r->material.color.g, r->material.color.b});
  }
  EXPECT_GE(lengths.size(), 20u) << "sizes vary";
  EXPECT_GE(colours.size(), 10u) << "colours vary";
  // Equality requires each of the three wheel counts to occur somewhere in the fleet, which the
  // check on a single car cannot show.
  EXPECT_EQ(wheelCounts, (std::set<int>{4, 6, 8}));
}

// A part the renderer leaves out for being small on screen must be gone into a
// pixel by then: at the size it leaves (its bounds across `detailPixels`) its
// thinnest side is about a pixel and its longest a few. A body panel or a tyre
// marked that way would pop out while still plainly in view.
TEST_F(ContentTest, OnlyPartsAPixelThinLeaveForTheirSizeOnScreen) {
  // Counts the marked parts, so the test cannot pass merely because no part is marked.
  int details = 0;
  for (const Template& tpl : trafficVehicles()) {
    GameObject& car = build(tpl);
    SCOPED_TRACE(car.name());
    for (MeshRenderer* r : renderers(car)) {
      if (!(r->detailPixels > 0.0f)) continue;
      ++details;
      // The diagonal of the part's size scales it to pixels. A strip of 0.02 by 0.1 by 0.3 has a
      // diagonal of about 0.317; at 6 detail pixels it is about 0.4 pixels thin and 5.7 long, and
      // passes. A block of 0.3 by 0.7 by 0.7 would be about 1.7 thin and fail.
      const float across = glm::length(r->size);
      const float thinnest = std::min({r->size.x, r->size.y, r->size.z}) * r->detailPixels / across;
      const float longest = std::max({r->size.x, r->size.y, r->size.z}) * r->detailPixels / across;
      EXPECT_LE(thinnest, 1.25f) << r->gameObject().name() << ": pixels thin when it leaves";
      EXPECT_LE(longest, 6.0f) << r->gameObject().name() << ": pixels long when it leaves";
    }
  }
  EXPECT_GT(details, 0) << "small parts of far cars are left out";
}

}  // namespace
}  // namespace rf
