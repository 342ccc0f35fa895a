#include <gtest/gtest.h>

#include "engine/render/SceneGather.hpp"

namespace rf {
namespace {

struct Scene : testing::Test {
  World world;
  RenderSettings settings;
  SceneView view;

  GameObject& camera(Vec3 at, int depth = 0, float far = 500) {
    GameObject& o = world.create("camera");
    o.transform().setPosition(at);
    auto& c = o.add<Camera>();
    c.depth = depth;
    c.farClip = far;
    return o;
  }
  GameObject& box(Vec3 at, Vec3 size = Vec3(1.0f), GameObject* parent = nullptr) {
    GameObject& o = world.create("box", parent);
    o.transform().setPosition(at);
    o.add<MeshRenderer>().size = size;
    return o;
  }
  void gather() { gatherScene(world, settings, 16.0f / 9.0f, view); }
};

TEST_F(Scene, TheActiveCameraWithTheHighestDepthDraws) {
  camera({0, 0, 0}, 1);
  GameObject& high = camera({5, 0, 0}, 3);
  GameObject& inactive = camera({9, 0, 0}, 7);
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
  EXPECT_FLOAT_EQ(d.row0.w, 2.0f);
  EXPECT_FLOAT_EQ(d.row1.w, 2.0f);  // the offset is scaled with the object
  EXPECT_FLOAT_EQ(d.row2.w, 30.0f);
  EXPECT_FLOAT_EQ(d.axisScale.x, 2.0f);
  EXPECT_FLOAT_EQ(d.axisScale.y, 1.0f);
  EXPECT_FLOAT_EQ(d.axisScale.z, 8.0f);
  EXPECT_NEAR(view.items[0].depth, 30.0f, 1e-4f);
}

TEST_F(Scene, BlendedAndDoubleSidedMaterialsAreMarked) {
  camera({0, 0, 0});
  box({0, 0, 10}).get<MeshRenderer>()->material.color.a = 0.5f;
  box({0, 0, 12}).get<MeshRenderer>()->material.doubleSided = true;
  gather();
  ASSERT_EQ(view.items.size(), 2u);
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
  EXPECT_NEAR(at200.x / at100.x, 4.0f, 1e-4f);
  EXPECT_NEAR(at100.x, 4 * 100 * 100 * s.bendScale, 1e-4f);
  EXPECT_LT(at100.y, 0.0f);
  EXPECT_EQ(at100.z, 0.0f);
  // The largest bend is visible but gentle over the road ahead.
  const float at300 = bendOffset(s, {0, 0, 0}, {0, 0, 300}).x;
  EXPECT_GT(at300, 10.0f);
  EXPECT_LT(at300, 60.0f);
}

TEST_F(Scene, ABentObjectIsCulledWhereItIsDrawn) {
  camera({0, 0, 0}, 0, 1000);
  // Straight ahead it is in view, but a strong bend carries it off to the side.
  box({0, 0, 400});
  settings.bendEnabled = true;
  settings.bendHorizontal = 4;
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
  EXPECT_EQ(view.items[0].mesh.zDivisions, 90);
  EXPECT_EQ(view.items[1].mesh.zDivisions, 1);
  EXPECT_EQ(zDivisionsFor(5), 1);
  EXPECT_EQ(zDivisionsFor(1e9f), 256);
}

}  // namespace
}  // namespace rf
