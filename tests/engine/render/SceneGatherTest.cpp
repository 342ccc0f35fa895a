/*
 * Checks how a World and its RenderSettings become a SceneView: which camera draws, which
 * MeshRenderers are kept, and what instance data and mesh key each one gets. The tests build
 * objects through the fixture's helpers, gather, then read the view's items, culled count and
 * camera. Many change the same world and gather again, relying on each gather replacing the
 * previous result. The plain tests call the bend, material look and easing functions directly,
 * with no world at all.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/render/SceneGather.hpp"
#include "engine/render/ScreenDetail.hpp"

namespace rf {
namespace {

// GoogleTest builds a new fixture for each TEST_F, so world, settings and view start fresh in each
// test. Within a test they persist, so objects made in earlier steps stay in later gathers unless
// switched off.
struct Scene : testing::Test {
  World world;
  RenderSettings settings;
  SceneView view;

  // The camera is never turned, and the tests put what it should see at positive z. The default
  // far clip of 500 limits what a test can place, so those with strong bends or distant parts pass
  // 1000.
  GameObject& camera(Vec3 at, int depth = 0, float far = 500) {
    GameObject& o = world.create("camera");
    o.transform().setPosition(at);
    auto& c = o.add<Camera>();
    c.depth = depth;
    c.farClip = far;
    return o;
  }
  // The size goes on the renderer, not on the transform's scale; the two are multiplied when the
  // instance is built.
  GameObject& box(Vec3 at, Vec3 size = Vec3(1.0f), GameObject* parent = nullptr) {
    GameObject& o = world.create("box", parent);
    o.transform().setPosition(at);
    o.add<MeshRenderer>().size = size;
    return o;
  }
  // The view is a snapshot: after changing an object or a setting, gather again before checking
  // it.
  void gather() { gatherScene(world, settings, 16.0f / 9.0f, view); }
  // With the viewport's height known (the test camera is 60 degrees high: 623.5 px a metre at 1 m on 720).
  void gatherOn(float pixelsHigh) { gatherScene(world, settings, 16.0f / 9.0f, view, 0.0f, pixelsHigh); }
};

TEST_F(Scene, TheActiveCameraWithTheHighestDepthDraws) {
  camera({0, 0, 0}, 1);
  GameObject& high = camera({5, 0, 0}, 3);
  GameObject& inactive = camera({9, 0, 0}, 7);
  // Depth 7 would win if inactive cameras counted, so this shows that activity is tested before
  // depth is compared.
  inactive.setActive(false);
  EXPECT_EQ(&activeCamera(world)->gameObject(), &high);
  high.setActive(false);
  EXPECT_EQ(activeCamera(world)->gameObject().transform().position().x, 0.0f);
}

TEST_F(Scene, WithoutACameraNothingIsGathered) {
  box({0, 0, 10});
  gather();
  EXPECT_FALSE(view.camera.found);
  EXPECT_TRUE(view.items.empty());
}

TEST_F(Scene, KeepsOnlyWhatTheCameraCanSee) {
  camera({0, 0, 0}, 0, 300);
  struct Case {
    Vec3 at;
    bool visible;
  };
  // With a 60 degree high view at 16:9, the half width at depth 20 is 20 * tan(30) * 16/9, about
  // 20.5, so x = 200 lies far outside.
  const Case cases[] = {
      {{0, 0, 20}, true},     // ahead
      {{0, 0, -20}, false},   // behind
      {{0, 0, 320}, false},   // beyond the far clip
      {{0, 0, 299}, true},    // its front half is inside
      {{200, 0, 20}, false},  // far to the side
  };
  for (const Case& c : cases) box(c.at);
  gather();
  size_t visible = 0;
  for (const Case& c : cases) visible += c.visible;
  EXPECT_EQ(view.items.size(), visible);
  EXPECT_EQ(view.culled, std::size(cases) - visible);
}

TEST_F(Scene, AnInactiveParentHidesItsChildren) {
  camera({0, 0, 0});
  GameObject& parent = box({0, 0, 20});
  box({1, 0, 0}, Vec3(1.0f), &parent);
  gather();
  EXPECT_EQ(view.items.size(), 2u);
  // Only the parent is switched off. The child's own flag is untouched, so its disappearance has
  // to come from the parent.
  parent.setActive(false);
  gather();
  EXPECT_TRUE(view.items.empty());
}

TEST_F(Scene, InstancesCarryTheWorldPoseWithSizeAndOffset) {
  camera({0, 0, 0});
  GameObject& parent = world.create("car");
  parent.transform().setPosition({2, 0, 30});
  parent.transform().setLocalScale({2, 2, 2});
  auto& m = parent.add<MeshRenderer>();
  m.size = {1, 0.5f, 4};
  m.offset = {0, 1, 0};
  gather();
  ASSERT_EQ(view.items.size(), 1u);
  const DrawInstance& d = view.items[0].instance;
  // The w column holds the position: x = 2 + 2 * 0, y = 0 + 2 * 1.
  EXPECT_FLOAT_EQ(d.row0.w, 2.0f);
  EXPECT_FLOAT_EQ(d.row1.w, 2.0f);  // the offset is scaled with the object
  EXPECT_FLOAT_EQ(d.row2.w, 30.0f);
  // Object scale times renderer size on each axis: 2 * 1, 2 * 0.5 and 2 * 4.
  EXPECT_FLOAT_EQ(d.axisScale.x, 2.0f);
  EXPECT_FLOAT_EQ(d.axisScale.y, 1.0f);
  EXPECT_FLOAT_EQ(d.axisScale.z, 8.0f);
  // Depth is measured along the view direction. The straight distance to the mesh centre at (2, 2,
  // 30) would be about 30.13 and fail this tolerance.
  EXPECT_NEAR(view.items[0].depth, 30.0f, 1e-4f);
}

TEST_F(Scene, BlendedAndDoubleSidedMaterialsAreMarked) {
  camera({0, 0, 0});
  box({0, 0, 10}).get<MeshRenderer>()->material.color.a = 0.5f;
  box({0, 0, 12}).get<MeshRenderer>()->material.doubleSided = true;
  gather();
  ASSERT_EQ(view.items.size(), 2u);
  // Indexing relies on items keeping creation order. Here the first box is the nearer one; in the
  // mesh splitting test it is the farther one.
  EXPECT_TRUE(view.items[0].blended);
  EXPECT_FALSE(view.items[1].blended);
  EXPECT_TRUE(view.items[1].doubleSided);
}

TEST(Bend, GrowsWithTheSquareOfTheDistanceAheadOnly) {
  RenderSettings s;
  s.bendHorizontal = 4;
  s.bendVertical = -3;
  const Vec3 cam{0, 5, 100};
  EXPECT_EQ(bendOffset(s, cam, {0, 0, 90}), Vec3(0.0f));  // behind the camera
  const Vec3 at100 = bendOffset(s, cam, {0, 0, 200});
  const Vec3 at200 = bendOffset(s, cam, {0, 0, 300});
  // Twice the distance ahead, 200 against 100, gives four times the bend. Distance is counted from
  // the camera's z of 100, not from the origin.
  EXPECT_NEAR(at200.x / at100.x, 4.0f, 1e-4f);
  EXPECT_NEAR(at100.x, 4 * 100 * 100 * s.bendScale, 1e-4f);
  EXPECT_LT(at100.y, 0.0f);
  EXPECT_EQ(at100.z, 0.0f);
  // The largest bend is visible but gentle over the road ahead.
  const float at300 = bendOffset(s, {0, 0, 0}, {0, 0, 300}).x;
  // The bend here is 4 * 300 * 300 * bendScale, so these limits hold the default bendScale between
  // about 2.8e-5 and 1.7e-4.
  EXPECT_GT(at300, 10.0f);
  EXPECT_LT(at300, 60.0f);
}

TEST_F(Scene, ABentObjectIsCulledWhereItIsDrawn) {
  camera({0, 0, 0}, 0, 1000);
  // Straight ahead it is in view, but a strong bend carries it off to the side.
  box({0, 0, 400});
  settings.bendEnabled = true;
  settings.bendHorizontal = 4;
  // The sideways shift is 4 * 400 * 400 * 0.001 = 640, while the view's half width at depth 400 is
  // about 411.
  settings.bendScale = 1e-3f;
  gather();
  EXPECT_TRUE(view.items.empty());
  settings.bendEnabled = false;
  gather();
  EXPECT_EQ(view.items.size(), 1u);
}

TEST_F(Scene, LongBendingMeshesAreSplitAboutEveryTenUnits) {
  camera({0, 0, 0});
  settings.bendEnabled = true;
  box({0, 0, 448}, {20, 1, 896});
  box({0, 0, 20}).get<MeshRenderer>()->bends = false;
  gather();
  ASSERT_EQ(view.items.size(), 2u);
  // 896 / 10 = 89.6, which becomes 90 divisions.
  EXPECT_EQ(view.items[0].mesh.zDivisions, 90);
  EXPECT_EQ(view.items[1].mesh.zDivisions, 1);
  EXPECT_EQ(zDivisionsFor(5), 1);
  // The cap keeps a huge length from asking for an unbounded mesh.
  EXPECT_EQ(zDivisionsFor(1e9f), 256);
}

TEST(MaterialLook, BlinksInRealTimeAndFadesWithAge) {
  Material m;
  m.color = {1.0f, 0.6f, 0.0f, 1.0f};
  m.emissive = {1.0f, 0.5f, 0.0f};
  m.blinkRate = 2.0f;  // lit 0..0.25 s, dark 0.25..0.5 s
  struct Case {
    double realTime;
    bool lit;
  };
  // At rate 2 a cycle lasts 0.5 s and its first half is lit. 0.51 s is 1.02 cycles, so the lamp is
  // lit again. The times stay clear of the exact switch at 0.25 s.
  for (const Case& c :
       {Case{0.0, true}, Case{0.2, true}, Case{0.3, false}, Case{0.49, false}, Case{0.51, true}}) {
    const MaterialLook look = materialLookAt(m, c.realTime, 0.0);
    EXPECT_EQ(look.emissive == m.emissive, c.lit) << c.realTime;
    EXPECT_EQ(look.color.r == 1.0f, c.lit) << c.realTime;
    EXPECT_EQ(look.color.a, 1.0f) << "a dark phase still shows the lamp's housing";
  }
  Material mark;
  mark.color.a = 0.6f;
  mark.fadeSeconds = 2.0f;
  // The third argument is the age. Alpha falls in a straight line, 0.6 * (1 - 1 / 2) = 0.3 at one
  // second, and the fade is clamped at both ends: age 5 gives 0, and age -1 gives 0.6 rather than
  // 0.9.
  EXPECT_FLOAT_EQ(materialLookAt(mark, 0, 0.0).color.a, 0.6f);
  EXPECT_FLOAT_EQ(materialLookAt(mark, 0, 1.0).color.a, 0.3f);
  EXPECT_FLOAT_EQ(materialLookAt(mark, 0, 5.0).color.a, 0.0f);
  EXPECT_FLOAT_EQ(materialLookAt(mark, 0, -1.0).color.a, 0.6f) << "made later than the clock says: whole";
}

TEST_F(Scene, NightOnlyAndFadedOutSurfacesAreLeftOut) {
  camera({0, 0, 0});
  box({0, 0, 10}).get<MeshRenderer>()->material.nightOnly = true;
  MeshRenderer& mark = *box({0, 0, 12}).get<MeshRenderer>();
  mark.material.color.a = 0.5f;
  mark.material.fadeSeconds = 2.0f;
  mark.bornAt = -1.0;  // half worn at game time 0
  gather();
  ASSERT_EQ(view.items.size(), 1u);
  // Alpha 0.5 times the half of the fade that is left.
  EXPECT_FLOAT_EQ(view.items[0].instance.color.a, 0.25f);
  EXPECT_TRUE(view.items[0].blended);
  // An age of 3 s exceeds the 2 s fade, so alpha reaches 0 and the item is dropped. The count
  // stays at one, which is why the depth is checked to tell which box remains.
  mark.bornAt = -3.0;
  settings.lightsOn = true;
  gather();
  ASSERT_EQ(view.items.size(), 1u);
  EXPECT_EQ(view.items[0].depth, 10.0f) << "the lamp's pool shows at night, the worn mark is gone";
}

TEST_F(Scene, SmallDetailsAreLeftOutBeyondTheirDistanceAhead) {
  camera({0, 0, 0});
  for (float z : {30.0f, 69.0f, 71.0f}) box({0, 0, z}).get<MeshRenderer>()->detailDistance = 70.0f;
  box({0, 0, 200});  // no detail distance: drawn as far as the camera sees
  gather();
  std::vector<float> depths;
  for (const DrawItem& it : view.items) depths.push_back(it.depth);
  // Sorted so that this test does not depend on the order of the items.
  std::sort(depths.begin(), depths.end());
  EXPECT_EQ(depths, (std::vector<float>{30.0f, 69.0f, 200.0f}));
  // The detail left out for its distance counts as culled, just like an object outside the view.
  EXPECT_EQ(view.culled, 1u);
}

TEST_F(Scene, DetailsLeaveOnlyOnceTheyAreSmallOnScreen) {
  struct Case {
    float size;  // a cube's side; its bounds span size * sqrt(3)
    float pixelsHigh;
    float depth;
    bool drawn;
  };
  // A 0.2 m part with a 4 px threshold spans 216 / depth px on 720 rows: gone beyond 54 m.
  const Case cases[] = {
      {0.2f, 720, 20, true},  {0.2f, 720, 50, true}, {0.2f, 720, 60, false},
      {0.2f, 1440, 60, true},  // twice the rows: the same part is twice as many pixels
      {0.2f, 0, 60, true},     // viewport unknown: sizes on screen play no part
      {2.0f, 720, 300, true},  // a large part far away still spans 7 px
  };
  camera({0, 0, 0}, 0, 1000);
  for (const Case& c : cases) {
    GameObject& part = box({0, 0, c.depth}, Vec3(c.size));
    part.get<MeshRenderer>()->detailPixels = 4.0f;
    gatherOn(c.pixelsHigh);
    EXPECT_EQ(view.items.size(), c.drawn ? 1u : 0u)
        << c.size << " m at " << c.depth << " m on " << c.pixelsHigh;
    // Parts from earlier rounds must be off, or the next round's item count would include them.
    part.setActive(false);
  }
}

TEST_F(Scene, FarRoundShapesAreDrawnWithFewerSides) {
  struct Case {
    Shape shape;
    Vec3 size;
    int segments;
    float pixelsHigh;
    float depth;
    int drawnWith;
  };
  // A wheel of radius 0.36 m spans 224 / depth px: a hexagon strays half a pixel from it at 60 m.
  const Vec3 wheel{0.72f, 0.3f, 0.72f};
  // A polygon with n sides strays radius * (1 - cos(180 / n degrees)) from its circle. For six
  // sides that is 0.134 * radius, reaching half a pixel at a radius of 3.73 px. The wheel has 2.24
  // px at 100 m on 720 rows, but 4.49 px on 1440. The radius comes from the size across the axis,
  // so the pole's 20 m length does not count.
  const Case cases[] = {
      {Shape::Cylinder, wheel, 12, 720, 30, 12},
      {Shape::Cylinder, wheel, 12, 720, 100, 6},
      {Shape::Cylinder, wheel, 12, 1440, 100, 12},
      {Shape::Cylinder, wheel, 12, 0, 100, 12},
      {Shape::Cylinder, wheel, 6, 720, 400, 6},                 // never fewer than six
      {Shape::Cylinder, {6.0f, 0.1f, 6.0f}, 12, 720, 100, 12},  // a wide flat disc is still large
      {Shape::Cylinder, {0.2f, 20.0f, 0.2f}, 12, 720, 60, 6},   // a long thin pole is thin
      {Shape::Cone, wheel, 12, 720, 100, 6},
      {Shape::Sphere, Vec3(0.72f), 16, 720, 100, 8},
  };
  camera({0, 0, 0}, 0, 1000);
  for (const Case& c : cases) {
    GameObject& part = box({0, 0, c.depth}, c.size);
    MeshRenderer& r = *part.get<MeshRenderer>();
    r.shape = c.shape;
    r.segments = c.segments;
    gatherOn(c.pixelsHigh);
    ASSERT_EQ(view.items.size(), 1u);
    EXPECT_EQ(view.items[0].mesh.segments, c.drawnWith)
        << static_cast<int>(c.shape) << " at " << c.depth << " m on " << c.pixelsHigh;
    // The same part is gathered again as a blended one: the wheel that had dropped to 6 sides at
    // 100 m must return to 12.
    r.material.color.a = 0.6f;
    gatherOn(c.pixelsHigh);
    EXPECT_EQ(view.items[0].mesh.segments, c.segments) << "blended: drawn in mesh order, so its mesh stays";
    part.setActive(false);
  }
  EXPECT_EQ(roundSegmentsOnScreen(12, 3.7f), 6);
  EXPECT_EQ(roundSegmentsOnScreen(12, 3.8f), 12) << "a hexagon would stray over half a pixel";
  // Halving happens once per call, however small the shape is.
  EXPECT_EQ(roundSegmentsOnScreen(64, 1.0f), 32) << "one step at a time";
  // Half of 10 would be 5, so the minimum of six applies.
  EXPECT_EQ(roundSegmentsOnScreen(10, 0.0f), 6);
}

TEST_F(Scene, PatternShapeAndTaperReachTheInstance) {
  camera({0, 0, 0});
  MeshRenderer& r = *box({0, 0, 10}).get<MeshRenderer>();
  r.shape = Shape::TaperedBox;
  r.taper = {0.2f, 0.1f};
  r.material.pattern = Pattern::DashedLines;
  r.material.patternShape = {0.15f, 0.5f, 1.0f, 0.0f};
  gather();
  ASSERT_EQ(view.items.size(), 1u);
  // The mesh key must hold the taper, since differently tapered boxes need different geometry.
  EXPECT_EQ(view.items[0].mesh, normalizedKey(Shape::TaperedBox, 1, 1, {0.2f, 0.1f}));
  EXPECT_EQ(view.items[0].instance.patternShape, r.material.patternShape);
  // The pattern travels as a float in the spare fourth component of the emissive colour.
  EXPECT_EQ(view.items[0].instance.emissive.w, static_cast<float>(Pattern::DashedLines));
}

TEST_F(Scene, ActiveKicksWidenTheViewOnTopOfTheCamerasOwn) {
  GameObject& cam = camera({0, 0, 0});
  GameObject& flame = world.create("flame");
  FieldOfViewKick& kick = flame.add<FieldOfViewKick>();
  kick.degrees = 10;
  kick.easeSeconds = 0.5f;
  gather();
  EXPECT_FLOAT_EQ(view.fieldOfViewKick, 10.0f);
  // The rate is degrees over ease time: 10 / 0.5 = 20 degrees per second.
  EXPECT_FLOAT_EQ(view.fieldOfViewKickRate, 20.0f);
  const Mat4 plain = cameraView(*cam.get<Camera>(), 1.0f).projection;
  // The view reports the kick that is wanted; the one applied to the projection is this last
  // argument. The aspect of 1 matches the plain projection above.
  gatherScene(world, settings, 1.0f, view, 10.0f);
  // This element is 1 / tan(half the height angle): about 1.73 at 60 degrees and 1.43 at 70.
  EXPECT_LT(view.camera.projection[1][1], plain[1][1]) << "a wider view draws things smaller";
  EXPECT_EQ(cam.get<Camera>()->fieldOfView, 60.0f) << "the camera's own value is untouched";
  flame.setActive(false);
  gather();
  EXPECT_EQ(view.fieldOfViewKick, 0.0f);
}

TEST(EaseToward, StepsAtMostTheGivenAmountAndStopsOnTheTarget) {
  EXPECT_FLOAT_EQ(easeToward(0, 10, 3), 3);
  // A full step would reach 12, so the result is held at the target; the same holds downwards from
  // 1 to 0.
  EXPECT_FLOAT_EQ(easeToward(9, 10, 3), 10);
  EXPECT_FLOAT_EQ(easeToward(10, 0, 4), 6);
  EXPECT_FLOAT_EQ(easeToward(1, 0, 4), 0);
  // A zero step, as when no time has passed, leaves the value where it is.
  EXPECT_FLOAT_EQ(easeToward(5, 0, 0), 5);
}

}  // namespace
}  // namespace rf
