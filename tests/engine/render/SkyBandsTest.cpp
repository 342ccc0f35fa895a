/*
 * Checks which rows of the sky image a turned camera has to draw. A helper builds a camera from
 * Euler angles, turns its view into a clip-to-direction matrix and asks for the row range; the
 * tests compare that range for level, pitched, rolled and overturned cameras. Rows count from the
 * top, so a level view gives first 0 and half of kSkyRows.
 */
#include <gtest/gtest.h>

#include "engine/core/World.hpp"
#include "engine/render/SceneGather.hpp"
#include "engine/render/SkyBands.hpp"

namespace rf {
namespace {

// The rows a camera turned by these Euler angles sees sky in.
SkyRowRange rowsFor(Vec3 euler) {
  World world;
  GameObject& o = world.create("camera");
  o.transform().setEuler(euler);
  auto& camera = o.add<Camera>();
  camera.fieldOfView = 60;
  const ViewSetup v = cameraView(camera, 16.0f / 9.0f);
  Mat4 rotation = v.view;
  // Clearing the translation column leaves pure rotation, so the inverse maps clip space to
  // directions and the camera's position cannot shift the horizon.
  rotation[3] = Vec4(0, 0, 0, 1);
  return skyRowsAboveHorizon(glm::inverse(v.projection * rotation));
}

TEST(SkyBands, OnlyRowsWithSkyAboveTheHorizonAreDrawn) {
  struct Case {
    const char* what;
    Vec3 euler;
    int first, count;
  };
  const Case cases[] = {
      {"level: the top half", {0, 0, 0}, 0, kSkyRows / 2},
      {"turned sideways changes nothing", {0, 90, 0}, 0, kSkyRows / 2},
      {"looking up past half the view: everything", {-40, 0, 0}, 0, kSkyRows},
      {"looking down past half the view: nothing", {40, 0, 0}, 0, 0},
      {"upside down: the bottom half", {0, 0, 180}, kSkyRows / 2, kSkyRows / 2},
  };
  for (const Case& c : cases) {
    const SkyRowRange r = rowsFor(c.euler);
    EXPECT_EQ(r.first, c.first) << c.what;
    EXPECT_EQ(r.count, c.count) << c.what;
  }
}

TEST(SkyBands, TiltingTheNoseDownRaisesTheHorizon) {
  const SkyRowRange level = rowsFor({0, 0, 0});
  const SkyRowRange down = rowsFor({10, 0, 0});
  EXPECT_EQ(down.first, 0);
  EXPECT_GT(down.count, 0);
  EXPECT_LT(down.count, level.count);
}

TEST(SkyBands, ARolledHorizonKeepsEveryRowItCrosses) {
  // Rolled 10 degrees, the horizon runs from low on one side to high on the other.
  const SkyRowRange rolled = rowsFor({0, 0, 10});
  EXPECT_EQ(rolled.first, 0);
  // At 16:9 the horizon drops 16/9 * tan(10°), about 0.31 of the half height, at its low side, so
  // roughly 66% of the rows hold some sky.
  EXPECT_GT(rolled.count, kSkyRows / 2);
  EXPECT_LT(rolled.count, kSkyRows);
}

}  // namespace
}  // namespace rf
