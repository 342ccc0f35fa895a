// The templates and car behaviours as the race scene wires them, in a real
// headless application.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <utility>

#include "app/App.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/StaticState.hpp"
#if RF_HAVE_RENDER
#include "engine/render/SceneGather.hpp"
#endif
#include "game/cameras/fCamera.hpp"
#include "game/frontend/Mainmenu.hpp"
#include "game/player/CreateSkidMark.hpp"
#include "game/player/MyPlayerScript.hpp"
#include "game/player/PlayerMove.hpp"
#include "game/player/PlayerWheelRotation.hpp"
#include "game/player/magnetAttraction.hpp"
#include "game/race/GameManagerGP.hpp"

namespace rf::test {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

class GpcSceneTest : public ::testing::Test {
 protected:
  // A fuel race on level 1 (the finish at z = 3000), driven from the end of the cut-scene on.
  GpcSceneTest() {
    Config config;
    std::string error;
    EXPECT_TRUE(config.load(RF_TEST_CONFIG, &error)) << error;
    app = std::make_unique<App>(3, makeMemoryPrefStore(), std::make_unique<HeadlessPlatform>(),
                                std::move(config));
    app->prefs->setInt("Mode", 1);
    app->prefs->setInt("Env", 0);
    Mainmenu::lvlnumber = 1;
    Mainmenu::OnDisplayCar = 0;
    app->world.loadSceneNow("GPC");
    seconds(1.1f);
    gm().Gameplay_Buttons("start");
    seconds(10.2f);
    gm().reviveChances = 1000;  // traffic must not end the race under test
  }
  void seconds(float s) {
    for (int i = 0; i < static_cast<int>(s / kFrame + 0.5f); ++i) app->step(kFrame);
  }
  GameManagerGP& gm() { return *GameManagerGP::instance; }
  PlayerMove& move() { return *gm().mainplayer->get<PlayerMove>(); }
  Vec3 carPosition() { return gm().Player_car->transform().position(); }

  std::unique_ptr<App> app;
};

TEST_F(GpcSceneTest, EveryCarModelCarriesTheCarBehaviours) {
  ASSERT_EQ(gm().players.size(), 6u);
  for (const ObjRef& car : gm().players) {
    ASSERT_TRUE(car);
    EXPECT_NE(car->get<MyPlayerScript>(), nullptr) << car->name();
    EXPECT_NE(car->get<PlayerWheelRotation>(), nullptr) << car->name();
    const auto marks = car->getAll<CreateSkidMark>();
    ASSERT_EQ(marks.size(), 2u) << car->name();
    for (const CreateSkidMark* m : marks) EXPECT_TRUE(m->skidMark) << car->name();
  }
  EXPECT_TRUE(gm().coin_animation && gm().health_animation && gm().nearMiss_animation);
}

// The chase camera slides inside its pivot: with the two on one object the pivot's
// pull back to rest would undo most of the slide.
TEST_F(GpcSceneTest, SteeringSlidesTheChaseCameraTowardsItsTarget) {
  const fCamera* chase = gm().cam_one->get<fCamera>();
  ASSERT_NE(chase, nullptr);
  const Transform& eye = chase->thisCam->transform();
  ASSERT_NE(&eye.gameObject(), chase->pivot.get());
  move().RightButton_Down();
  seconds(0.6f);
  const float target = chase->tiltAngle() / 10.0f;
  ASSERT_LT(target, -0.5f) << "steering right rolls the view";
  EXPECT_LT(eye.localPosition().x, 0.6f * target);
}

// The projection is the renderer's own; a build without it skips this case.
#if RF_HAVE_RENDER
// The chase camera stays on the road's centre line, so its distance, height and
// field of view decide whether a car at the road's edge is seen at all: the whole
// car must show, above the HUD's corner buttons (their tops lie at about 72 % of
// the screen's height), on wide and on nearly square screens.
TEST_F(GpcSceneTest, TheWholeCarStaysInViewAtBothRoadEdges) {
  const Camera& camera = *gm().cam_one->get<fCamera>()->thisCam;
  for (float edge : {-6.75f, 11.75f}) {
    Transform& player = gm().mainplayer->transform();
    player.setPosition({edge, 0, player.position().z});
    seconds(1.0f);
    const Vec3 at = player.position();
    ASSERT_FLOAT_EQ(at.x, edge);
    for (float aspect : {16.0f / 9.0f, 16.0f / 10.0f, 4.0f / 3.0f}) {
      const Mat4 toClip = cameraView(camera, aspect).viewProjection;
      for (float x : {-1.05f, 1.05f})
        for (float y : {0.0f, 1.6f})
          for (float z : {-2.4f, 2.4f}) {
            const Vec4 clip = toClip * Vec4(at + Vec3(x, y, z), 1.0f);
            const float right = clip.x / clip.w, fromTop = (1.0f - clip.y / clip.w) / 2.0f;
            EXPECT_LE(std::abs(right), 0.98f) << "edge " << edge << ", aspect " << aspect;
            EXPECT_LT(fromTop, 0.72f) << "edge " << edge << ", aspect " << aspect;
          }
    }
  }
}
#endif

TEST_F(GpcSceneTest, ACoinOnTheRoadIsCollectedAndFliesIntoTheHud) {
  ASSERT_TRUE(GameManagerGP::gamestarted);
  const int before = gm().coinreward;
  GameObject& coin =
      app->world.instantiate(gm().coin_prefab, carPosition() + Vec3(0.0f, 1.5f, 6.0f), identityRotation());
  ASSERT_NE(coin.get<magnetAttraction>(), nullptr);
  seconds(0.3f);
  EXPECT_EQ(gm().coinreward, before + 50);
  GameObject* hud = app->world.findWithTag("coinscontainer");
  ASSERT_NE(hud, nullptr);
  EXPECT_EQ(hud->childCount(), 1u);
  seconds(1.2f);
  EXPECT_EQ(hud->childCount(), 0u) << "the fly-in removed itself";
}

TEST_F(GpcSceneTest, BrakingLaysMarksUnderTheRearWheels) {
  move().BrakeDown();
  seconds(0.5f);
  move().BrakeUp();
  const auto marks = gm().Player_car->getAll<CreateSkidMark>();
  for (const CreateSkidMark* m : marks) {
    ASSERT_TRUE(m->tempskid);
    EXPECT_NEAR(m->tempskid->transform().position().y, 0.03f, 1e-4f);
  }
  EXPECT_NE(marks[0]->tempskid->transform().position().x, marks[1]->tempskid->transform().position().x);
}

TEST_F(GpcSceneTest, TheFinishMarkerEndsTheDrive) {
  ASSERT_TRUE(gm().instantiateFinalpoint);
  const float finishZ = gm().instantiateFinalpoint->transform().position().z;
  EXPECT_FLOAT_EQ(finishZ, 3000.0f);
  Vec3 at = gm().mainplayer->transform().position();
  gm().mainplayer->transform().setPosition(Vec3(at.x, at.y, finishZ - 150.0f));
  for (int i = 0; i < 60 * 30 && !gm().isGameComplete; ++i) app->step(kFrame);
  ASSERT_TRUE(gm().isGameComplete);
  EXPECT_TRUE(gm().notGenerated) << "the mark before the finish was passed";
  EXPECT_FALSE(GameManagerGP::gamestarted);
  EXPECT_FLOAT_EQ(app->world.timeScale(), 0.5f);
  EXPECT_TRUE(gm().instantiateFinalpoint->child(1)->activeSelf()) << "the finish effect plays";
}

TEST_F(GpcSceneTest, AMissedPickupIsRemovedOnceThePlayerIsWellPastIt) {
  const float z = carPosition().z;
  // Off the road's edge, so the car cannot take them.
  const ObjRef passed =
      &app->world.instantiate(gm().coin_prefab, {40.0f, 1.5f, z + 5.0f}, identityRotation());
  const ObjRef ahead = &app->world.instantiate(gm().fuelgain, {40.0f, 0.0f, z + 2000.0f}, identityRotation());
  seconds(3.0f);
  ASSERT_GT(carPosition().z - (z + 5.0f), 40.0f) << "the car drove on";
  EXPECT_FALSE(passed) << "left behind";
  EXPECT_TRUE(ahead) << "still ahead";
}

}  // namespace
}  // namespace rf::test
