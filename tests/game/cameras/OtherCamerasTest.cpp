// The orbit camera of the garage, the follow camera and the finish camera.
#include <gtest/gtest.h>

#include "engine/core/GameObject.hpp"
#include "engine/core/World.hpp"
#include "engine/physics/Physics.hpp"
#include "engine/ui/UiSystem.hpp"
#include "game/cameras/DragMouseOrbitAutomated.hpp"
#include "game/cameras/cameraFollow.hpp"

namespace rf {
namespace {

constexpr float kStep = 0.02f;  // one physics step per frame

// Only an angle beyond a full turn wraps, and by one turn only: -800 becomes -440, not -80. -5 is
// not turned into 355, so it clamps to the lower limit 1 instead of the upper 20.
TEST(ClampAngle, WrapsOnceThenClamps) {
  const struct {
    float angle, min, max, result;
  } cases[] = {
      {-400, -1000, 1000, -40}, {400, -1000, 1000, 40}, {-800, -1000, 1000, -440}, {25, 1, 20, 20},
      {-5, 1, 20, 1},           {10, 1, 20, 10},        {365, 1, 20, 5},
  };
  for (const auto& c : cases)
    EXPECT_FLOAT_EQ(DragMouseOrbitAutomated::ClampAngle(c.angle, c.min, c.max), c.result) << c.angle;
}

class OrbitTest : public ::testing::Test {
 protected:
  OrbitTest() : physics(world), ui(world) {
    world.build([&] {
      target = &world.create("Car");
      target->transform().setPosition({0, 1, 0});
      GameObject& cam = world.create("Camera");
      cam.transform().setPosition({0, 2, -7});
      orbit = &cam.add<DragMouseOrbitAutomated>();
      orbit->target = ObjRef(target);
    });
    // One frame before every test body, run once the target is set, so the camera has already
    // taken its place.
    world.frame(kStep);
  }
  void steps(int n) {
    for (int i = 0; i < n; ++i) world.frame(kStep);
  }
  // A drag of the primary pointer by `pixels` per step for `n` steps.
  void drag(Vec2 pixels, int n) {
    Vec2 at{600, 300};
    ui.pointerDown(0, at);
    // The press gets a frame of its own before the first move, as the release does at the end.
    steps(1);
    for (int i = 0; i < n; ++i) {
      // Pointer y grows downwards, so the sign is turned to make a positive pixels.y a drag up.
      at += Vec2(pixels.x, -pixels.y);
      ui.pointerMove(0, at);
      steps(1);
    }
    ui.pointerUp(0, at);
    steps(1);
  }
  Vec3 camera() const { return orbit->transform().position(); }
  float pitch() const {
    const float x = orbit->transform().euler().x;
    // Brings 359 back to -1, so a pitch just under zero fails the lower limit instead of reading
    // as a huge angle.
    return x > 180 ? x - 360 : x;
  }
  float range() const { return glm::length(camera() - target->transform().position()); }

  // Has to stay ahead of physics and ui: members are built in this order, and both take the world
  // in their constructors.
  World world;
  PhysicsWorld physics;
  UiSystem ui;
  GameObject* target = nullptr;
  DragMouseOrbitAutomated* orbit = nullptr;
};

TEST_F(OrbitTest, WithoutInputTheViewSpinsSlowlyAtTheSetDistance) {
  const float yaw0 = orbit->transform().euler().y;
  steps(50);
  const float turned = deltaAngle(yaw0, orbit->transform().euler().y);
  EXPECT_GT(turned, 0.5f);
  EXPECT_LT(turned, 10.0f);
  // The camera was placed about 7.07 from the car, so exactly 7 shows that the distance setting
  // rules, not the starting place.
  EXPECT_NEAR(range(), 7.0f, 1e-3f);
}

TEST_F(OrbitTest, PitchStaysWithinItsLimitsWhateverTheVerticalDrag) {
  drag({0, 80}, 30);  // up: the camera tips down to its lowest pitch
  EXPECT_GE(pitch(), 1.0f - 1e-3f);
  EXPECT_LE(pitch(), 20.0f + 1e-3f);
  drag({0, -80}, 30);
  EXPECT_NEAR(pitch(), 20.0f, 1e-3f);
  EXPECT_GT(camera().y, target->transform().position().y);
  drag({0, 80}, 30);
  EXPECT_NEAR(pitch(), 1.0f, 1e-3f);
}

TEST_F(OrbitTest, TheWheelZoomsWithinItsLimits) {
  for (int i = 0; i < 10; ++i) {
    // A positive scroll moves closer, a negative one away; both loops go on long enough to run
    // into the limit.
    ui.scroll(1.0f);
    steps(1);
  }
  EXPECT_NEAR(orbit->distance, 5.0f, 1e-4f);
  for (int i = 0; i < 30; ++i) {
    ui.scroll(-2.0f);
    steps(1);
  }
  EXPECT_NEAR(orbit->distance, 10.0f, 1e-4f);
  EXPECT_NEAR(range(), 10.0f, 1e-3f);
}

TEST_F(OrbitTest, TheLastDragDirectionSetsTheWayTheViewKeepsTurning) {
  drag({-30, 0}, 5);
  // Two seconds without input, so the frames measured next show the turn the view keeps up by
  // itself and not the drag.
  steps(100);
  float before = orbit->transform().euler().y;
  steps(10);
  // deltaAngle takes the short way round, so the sign holds even when the yaw passes zero: from 2
  // to 358 is -4.
  EXPECT_LT(deltaAngle(before, orbit->transform().euler().y), 0.0f);
  drag({30, 0}, 5);
  steps(100);
  before = orbit->transform().euler().y;
  steps(10);
  EXPECT_GT(deltaAngle(before, orbit->transform().euler().y), 0.0f);
}

TEST_F(OrbitTest, APressOnAWidgetStartsNoDrag) {
  GameObject* canvas = nullptr;
  world.build([&] {
    canvas = &world.create("Canvas");
    canvas->add<Canvas>();
    GameObject& b = world.create("Button", canvas);
    b.add<RectTransform>().sizeDelta = {2000, 2000};
    b.add<Image>();
    b.add<Button>();
  });
  steps(1);
  const float pitch0 = pitch();
  drag({0, -80}, 20);
  // Pitch is compared because the yaw changes anyway while the view spins by itself.
  EXPECT_NEAR(pitch(), pitch0, 0.05f);
}

TEST_F(OrbitTest, AWallBetweenCarAndCameraPullsTheCameraIn) {
  GameObject* wall = nullptr;
  world.build([&] {
    wall = &world.create("Wall");
    wall->setLayer(2);
    auto& c = wall->add<Collider>();
    c.size = {40, 40, 0.5f};
    // Half the camera's position plus half the car's (0, 1, 0) is the midpoint between the two, so
    // the wall stands right across the view.
    wall->transform().setPosition(orbit->transform().position() * 0.5f + Vec3(0, 0.5f, 0));
  });
  // Without the spin the camera stays behind the wall.
  orbit->isAuomated = false;
  orbit->Layermask = 1u << 2;
  steps(1);
  EXPECT_LT(range(), 6.0f);
  // With the wall ignored the camera does not return to 7: it keeps the shortened distance, raised
  // only to distanceMin.
  orbit->Layermask = 1u << 5;  // a layer the wall is not on
  steps(3);
  EXPECT_NEAR(range(), orbit->distanceMin, 0.2f) << "the zoom limit brings it back into range";
}

TEST(CameraFollow, MovesASixtiethOfTheRemainingWayEachFrameAndLooksAtTheTarget) {
  World world;
  GameObject* target = nullptr;
  cameraFollow* follow = nullptr;
  world.build([&] {
    target = &world.create("Target");
    GameObject& cam = world.create("Camera");
    cam.transform().setPosition({0, 5, -10});
    follow = &cam.add<cameraFollow>();
    follow->TargetOB = ObjRef(target);
  });
  world.frame(1.0f / 60.0f);  // starts: the offset is (0, 5, -10)
  target->transform().setPosition({6, 0, 0});
  // Each frame also lifts the camera by 0.01 before it eases, so the expected way starts from the
  // lifted place. Sideways that gives 6 / 60 = 0.1.
  const Vec3 p = follow->transform().position() + Vec3(0, 0.01f, 0);
  const Vec3 wanted = Vec3(6, 5, -10);
  world.frame(1.0f / 60.0f);
  const Vec3 expected = p + (wanted - p) / 60.0f;
  const Vec3 got = follow->transform().position();
  EXPECT_NEAR(got.x, expected.x, 1e-4f);
  EXPECT_NEAR(got.y, expected.y, 1e-4f);
  EXPECT_NEAR(got.z, expected.z, 1e-4f);
  const Vec3 look = glm::normalize(Vec3(6, 0, 0) - got);
  // Both vectors have length one, so this allows less than one degree between the view and the
  // target.
  EXPECT_GT(glm::dot(follow->transform().forward(), look), 0.9999f);
}

}  // namespace
}  // namespace rf
