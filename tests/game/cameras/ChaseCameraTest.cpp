// The chase camera's poses: standstill, speed, lane offset, roll, pause; and
// the size measurement of CameraConfig.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>

#include "app/App.hpp"
#include "game/cameras/CameraConfig.hpp"
#include "game/cameras/fCamera.hpp"

namespace rf {
namespace {

constexpr float kStep = 0.02f;  // one physics step per frame

// Moves its object by a fixed velocity every physics step, so its rigid body
// reports exactly that velocity.
class Mover : public Behaviour {
 public:
  Vec3 velocity{0.0f};
  void onPhysicsStep() override { transform().translate(velocity * kStep); }
};

class ChaseCameraTest : public ::testing::Test {
 protected:
  ChaseCameraTest() {
    world.build([&] {
      car = &world.create("Player");
      car->add<RigidBody>();
      mover = &car->add<Mover>();
      rig = &world.create("CameraRig");
      cam = &rig->add<fCamera>();
      pivot = &world.create("Pivot", rig);
      camera = &world.create("Camera", pivot);
      camera->add<Camera>();
      cam->playerCar = ObjRef(car);
      cam->pivot = ObjRef(pivot);
    });
  }
  void run(float seconds) {
    for (int i = 0; i < static_cast<int>(seconds / kStep + 0.5f); ++i) app.step(kStep);
  }
  Vec3 rigPosition() const { return rig->transform().position(); }
  // Signed Euler angles of the rig: pitch (x) and roll (z).
  float pitch() const { return deltaAngle(0, rig->transform().euler().x); }
  float roll() const { return deltaAngle(0, rig->transform().euler().z); }

  App app{1, makeMemoryPrefStore(), std::make_unique<HeadlessPlatform>(), Config()};
  World& world = app.world;
  GameObject *car = nullptr, *rig = nullptr, *pivot = nullptr, *camera = nullptr;
  fCamera* cam = nullptr;
  Mover* mover = nullptr;
};

TEST_F(ChaseCameraTest, FindsItsCameraAmongTheRigsDescendants) {
  EXPECT_EQ(cam->thisCam.get(), camera->get<Camera>());
}

TEST_F(ChaseCameraTest, AtStandstillSitsSixBehindTwoUpPitchedSeven) {
  car->transform().setPosition({10, 0, 300});
  run(1);
  const Vec3 p = rigPosition();
  EXPECT_FLOAT_EQ(p.x, 2.5f);
  EXPECT_NEAR(p.y, 2.0f, 1e-4);
  EXPECT_NEAR(p.z, 294.0f, 1e-3);
  EXPECT_NEAR(pitch(), 7.0f, 1e-3);
  EXPECT_NEAR(roll(), 0.0f, 1e-3);
  EXPECT_NEAR(rig->transform().euler().y, 0.0f, 1e-3);
}

TEST_F(ChaseCameraTest, From100KmhItClosesInTo75Percent) {
  mover->velocity = {0, 0, 30};  // 108 km/h
  run(2);
  const float z = car->transform().position().z;
  const Vec3 p = rigPosition();
  EXPECT_FLOAT_EQ(p.x, 2.5f);
  EXPECT_NEAR(p.y, 1.5f, 1e-4);
  EXPECT_NEAR(p.z, z - 4.5f, 1e-3);
  EXPECT_NEAR(pitch(), 5.25f, 1e-3);
}

TEST_F(ChaseCameraTest, TheCarsHeightAndLaneNeverMoveTheRig) {
  car->transform().setPosition({10, 3, 50});
  mover->velocity = {0, 0, 10};
  run(1);
  EXPECT_FLOAT_EQ(rigPosition().x, 2.5f);
  const float k = lerp(1.0f, 0.75f, 10.0f * 3.6f / 100.0f);
  EXPECT_NEAR(rigPosition().y, 2.0f * k, 1e-4);
}

TEST_F(ChaseCameraTest, SidewaysSpeedRollsTheViewClampedTo15AndSlidesTheCamera) {
  mover->velocity = {60, 0, 0};
  run(3);
  EXPECT_FLOAT_EQ(cam->tiltAngle(), -30.0f);
  EXPECT_NEAR(roll(), 15.0f, 1e-3);
  EXPECT_NEAR(camera->transform().localPosition().x, -3.0f, 0.01f);
  EXPECT_FLOAT_EQ(rigPosition().x, 2.5f);
}

TEST_F(ChaseCameraTest, ReducedMotionKeepsTheViewLevelUnslidAndWithoutKicks) {
  app.prefs->setInt("reducemotion", 1);
  mover->velocity = {60, 30, 30};
  run(3);
  EXPECT_FLOAT_EQ(cam->tiltAngle(), -30.0f) << "the tilt is still worked out, the view ignores it";
  EXPECT_NEAR(roll(), 0.0f, 1e-3);
  EXPECT_NEAR(glm::length(camera->transform().localPosition()), 0.0f, 1e-4);
  EXPECT_FALSE(app.render.cameraKicks);
  // Placement along the road is not motion the player asked to lose.
  EXPECT_FLOAT_EQ(rigPosition().x, 2.5f);
  EXPECT_NEAR(pitch(), 5.25f, 1e-3);
}

TEST_F(ChaseCameraTest, FullMotionIsTheDefaultAndKeepsTheKicks) {
  app.render.cameraKicks = false;  // left so by an earlier race with reduced motion
  run(kStep);
  EXPECT_TRUE(app.render.cameraKicks);
}

TEST_F(ChaseCameraTest, SteeringLeftRollsTheOtherWay) {
  mover->velocity = {-25, 0, 0};
  run(1);
  // 2 x lerp(0, 15, 0.5) = 15: inside the clamp.
  EXPECT_NEAR(cam->tiltAngle(), 15.0f, 1e-3);
  EXPECT_NEAR(roll(), -15.0f, 1e-3);
}

TEST_F(ChaseCameraTest, AtTimeScaleZeroTheViewHoldsStill) {
  mover->velocity = {30, 0, 0};
  run(0.5f);
  const Vec3 slide = camera->transform().localPosition();
  const Quat turn = rig->transform().rotation();
  world.setTimeScale(0);
  run(1);
  EXPECT_EQ(camera->transform().localPosition(), slide);
  EXPECT_NEAR(glm::dot(rig->transform().rotation(), turn), 1.0f, 1e-6);
}

TEST_F(ChaseCameraTest, TheFollowedRotationEasesTowardsTheCars) {
  car->transform().setEuler({0, 90, 0});
  run(kStep);
  EXPECT_GT(rigPosition().x, 2.5f - 1.0f) << "one frame moves the followed heading only a little";
  // The rig never turns its yaw: it keeps facing +z whatever the car does.
  run(2);
  EXPECT_NEAR(rig->transform().euler().y, 0.0f, 1e-3);
  // The rig stands behind the car's smoothed heading: 6 back along +x.
  EXPECT_NEAR(rigPosition().x, 2.5f - 6.0f, 0.05f);
}

// The player's car moves in its frame steps, not in physics steps: at 30, 60 or
// 144 frames a second a physics step sees two frames' motion, one, or none.
class FrameMover : public Behaviour {
 public:
  Vec3 velocity{0.0f};
  void onFrameStep() override { transform().translate(velocity * world().deltaTime()); }
};

class SteeringRoll : public ChaseCameraTest, public ::testing::WithParamInterface<float> {};

TEST_P(SteeringRoll, ChangesSmoothlyFrameToFrameAtAnyFrameRate) {
  const float frame = 1.0f / GetParam();
  mover->velocity = Vec3(0.0f);
  auto& steering = car->add<FrameMover>();
  steering.velocity = {10, 0, 30};  // a steady sideways drift at speed: 6 degrees of roll
  for (int i = 0; i < static_cast<int>(GetParam()); ++i) app.step(frame);  // settle for a second
  float last = roll(), largestStep = 0;
  const Vec3 slide = camera->transform().localPosition();
  for (int i = 0; i < static_cast<int>(GetParam()); ++i) {
    app.step(frame);
    largestStep = std::max(largestStep, std::abs(roll() - last));
    last = roll();
  }
  EXPECT_LT(largestStep, 0.05f);
  EXPECT_NEAR(last, 6.0f, 0.01f);
  EXPECT_NEAR(camera->transform().localPosition().x, -0.6f, 0.05f)
      << "slid towards tilt / 10 from " << slide.x;
}

INSTANTIATE_TEST_SUITE_P(FramesPerSecond, SteeringRoll, ::testing::Values(30.0f, 60.0f, 144.0f));

// --- CameraConfig

class CameraConfigTest : public ::testing::Test {
 protected:
  App app{1, makeMemoryPrefStore(), std::make_unique<HeadlessPlatform>(), Config()};
  World& world = app.world;
};

TEST_F(CameraConfigTest, MeasuresTheLargestHalfExtentOfTheActiveRenderers) {
  CameraConfig* cfg = nullptr;
  world.build([&] {
    GameObject& o = world.create("Car");
    o.transform().setEuler({0, 45, 0});
    MeshRenderer& body = o.add<MeshRenderer>();
    body.size = {2, 1, 4};
    GameObject& roof = world.create("Roof", &o);
    roof.add<MeshRenderer>().size = {1, 1, 1};
    roof.transform().setLocalPosition({0, 1.5f, 0});
    GameObject& hidden = world.create("Hidden", &o);
    hidden.add<MeshRenderer>().size = {40, 40, 40};
    hidden.setActive(false);
    GameObject& fx = world.create("Sparks", &o);
    fx.add<ParticleEmitter>().area = {30, 30, 30};
    cfg = &o.add<CameraConfig>();
  });
  // Measured in the object's own axes: half of the 4-long body.
  EXPECT_FLOAT_EQ(cfg->distance, 2.75f * 2.0f);
  EXPECT_FLOAT_EQ(cfg->height, std::max(0.6f * 2.0f, 1.0f));
  EXPECT_NEAR(cfg->transform().euler().y, 45.0f, 1e-3);
}

TEST_F(CameraConfigTest, AnObjectWithOnlyParticlesMeasuresZero) {
  CameraConfig* cfg = nullptr;
  world.build([&] {
    GameObject& o = world.create("Smoke");
    o.add<ParticleEmitter>();
    cfg = &o.add<CameraConfig>();
  });
  EXPECT_FLOAT_EQ(cfg->distance, 0.0f);
  EXPECT_FLOAT_EQ(cfg->height, 1.0f);
}

TEST_F(CameraConfigTest, SetCameraSettingsCopiesIntoTheChaseCameraOnTheSameObjectOnly) {
  CameraConfig *cfg = nullptr, *lone = nullptr;
  fCamera* cam = nullptr;
  world.build([&] {
    GameObject& o = world.create("Rig");
    o.add<MeshRenderer>().size = {1, 1, 10};
    cam = &o.add<fCamera>();
    cfg = &o.add<CameraConfig>();
    GameObject& other = world.create("Other");
    other.add<MeshRenderer>();
    lone = &other.add<CameraConfig>();
  });
  cfg->SetCameraSettings();
  EXPECT_FLOAT_EQ(cam->TPSDistance, 2.75f * 5.0f);
  EXPECT_FLOAT_EQ(cam->TPSHeight, 3.0f);
  lone->SetCameraSettings();  // nothing to copy into: no effect, no fault
  EXPECT_FLOAT_EQ(cam->TPSDistance, 2.75f * 5.0f);
}

TEST_F(CameraConfigTest, ManualSettingsAreLeftAlone) {
  CameraConfig* cfg = nullptr;
  world.build([&] {
    GameObject& o = world.create("Rig");
    o.add<MeshRenderer>().size = {1, 1, 10};
    cfg = &o.add<CameraConfig>();
    cfg->automatic = false;
  });
  EXPECT_FLOAT_EQ(cfg->distance, 10.0f);
  EXPECT_FLOAT_EQ(cfg->height, 5.0f);
}

}  // namespace
}  // namespace rf
