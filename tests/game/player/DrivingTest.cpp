/*
 * Runs a free-mode race and checks steering, speed, gears, nitro, read-outs, lights and the brake
 * animation. Every test starts with the car already driving, since SetUp starts both the race and
 * the drive. Input goes in through the button handlers, and many tests also overwrite the
 * controller's speed, gear or timer fields before advancing frames. Changes expected straight from
 * a handler are checked before the next frame, the others after it.
 */
#include <cmath>

#include "game/player/BrakeAnimation.hpp"
#include "game/player/MyPlayerScript.hpp"
#include "game/state/PrefKeys.hpp"
#include "tests/game/race/RaceFixture.hpp"

namespace rf::test {
namespace {

class Driving : public RaceFixture {
 protected:
  void SetUp() override {
    startRace(keys::FreeMode, 0);
    startDriving();
  }
  // These helpers rely on the child order of the car: the body is its first child, with the nitro
  // effect at 1 and the gear effect at 2 below it.
  GameObject& body() { return *gm().Player_car->child(0); }
  GameObject& nitroEffect() { return *body().child(1); }
  GameObject& gearEffect() { return *body().child(2); }
  void hold(void (PlayerMove::*down)(), void (PlayerMove::*up)(), float s) {
    (move().*down)();
    seconds(s);
    (move().*up)();
  }
};

TEST_F(Driving, SteeringNeverLeavesTheRoad) {
  // Starting values lie outside the road on the opposite side, so the first sample replaces them.
  float lowest = 100, highest = -100;
  move().RightButton_Down();
  for (int i = 0; i < 300; ++i) {
    // One frame at a time, so that even a single frame beyond the edge would be recorded.
    frames(1);
    highest = std::max(highest, player().position().x);
  }
  EXPECT_FLOAT_EQ(highest, PlayerMove::kRightEdge);
  move().RightButton_Up();
  move().LeftButton_Down();
  // More frames than before because the car now crosses the whole road from the right edge.
  for (int i = 0; i < 400; ++i) {
    frames(1);
    lowest = std::min(lowest, player().position().x);
  }
  EXPECT_FLOAT_EQ(lowest, PlayerMove::kLeftEdge);
  move().LeftButton_Up();
}

TEST_F(Driving, ReleasingAButtonPutsTheCarBackOnTheRoad) {
  // Each release corrects its own side: right brings 12.3 back to 11.75, left brings -7.5 back to
  // -6.75. The last row shows that releasing right leaves a car beyond the left edge where it is.
  const struct {
    float x;
    void (PlayerMove::*up)();
    float after;
  } cases[] = {{12.3f, &PlayerMove::RightButton_Up, 11.75f},
               {11.0f, &PlayerMove::RightButton_Up, 11.0f},
               {-7.5f, &PlayerMove::LeftButton_Up, -6.75f},
               {-6.0f, &PlayerMove::LeftButton_Up, -6.0f},
               {-7.5f, &PlayerMove::RightButton_Up, -7.5f}};
  for (const auto& c : cases) {
    move().playerInput = 2.0f;
    player().setPosition({c.x, 0, 100});
    (move().*c.up)();
    // No frame has run since the release, so the handler itself must have moved the car and
    // cleared the input.
    EXPECT_EQ(player().position().x, c.after) << c.x;
    EXPECT_EQ(move().playerInput, 0.0f);
  }
}

TEST_F(Driving, BothButtonsHeldGoStraight) {
  const float x = player().position().x;
  move().RightButton_Down();
  move().LeftButton_Down();
  seconds(1.0f);
  EXPECT_EQ(move().playerInput, 0.0f);
  // Compared exactly: opposite inputs have to cancel to zero, not to a slow drift.
  EXPECT_EQ(player().position().x, x);
  EXPECT_EQ(move().changeLaneTimer, 0.0f);
}

TEST_F(Driving, AtACrawlSteeringDoesNotMoveTheCar) {
  const float x = player().position().x;
  move().RightButton_Down();
  for (int i = 0; i < 30; ++i) {
    // Pinned before every frame because the cruising speed keeps growing and would lift the car
    // out of the crawl.
    move().maxSpeed = move().currentSpeed = 3.0f;
    frames(1);
  }
  EXPECT_EQ(player().position().x, x);
  EXPECT_GT(move().playerInput, 0.0f);
  move().RightButton_Up();
}

TEST_F(Driving, SteeringTiltsTheBodyAndStraighteningLevelsIt) {
  move().RightButton_Down();
  frames(20);
  const float tilted = glm::angle(body().transform().rotation());
  // Without a real tilt here, the check for a tenth of it below would mean nothing.
  EXPECT_GT(tilted, 0.01f);
  move().RightButton_Up();
  seconds(2.0f);
  EXPECT_LT(glm::angle(body().transform().rotation()), tilted * 0.1f);
}

// The upper bands exclude their limit (100 gives 4.5, 100.01 gives 5), while 16 belongs to the
// band above it. The rate does not fall steadily with speed: it drops to 2 and rises to 2.5 again
// below 16.
TEST_F(Driving, TurnRateFollowsTheSpeedTable) {
  const struct {
    float speed, turn;
  } cases[] = {{150, 5}, {100.01f, 5}, {100, 4.5f}, {50.01f, 4.5f}, {50, 4},  {40, 3.5f},
               {32, 3},  {24, 2},      {16, 2},     {15.99f, 2.5f}, {0, 2.5f}};
  for (const auto& c : cases) EXPECT_EQ(turnValueFor(c.speed), c.turn) << c.speed;
}

// Braking decays the cruising speed by a quarter per second while it still
// grows by 2 per second: the two balance at 8.
TEST_F(Driving, BrakeSettlesAtACrawlOfEight) {
  move().BrakeDown();
  // The distance to 8 shrinks by a factor of e every 4 s, so after 60 s nothing of the starting
  // speed is left to measure.
  seconds(60.0f);
  EXPECT_NEAR(move().maxSpeed, 8.0f, 0.05f);
  EXPECT_GT(move().currentSpeed, 7.0f);  // a crawl just under the cruising speed, never a stop
  EXPECT_EQ(move().gearvalue, 0);
  move().BrakeUp();
  const float from = move().maxSpeed;
  seconds(1.0f);
  EXPECT_NEAR(move().maxSpeed, from + 2.0f, 0.05f);  // grows again from where braking left it
}

TEST_F(Driving, BrakeCancelsNitro) {
  move().boostTimer = move().maxBoostTime;
  frames(5);
  EXPECT_TRUE(nitroEffect().activeSelf());
  EXPECT_NEAR(move().currentSpeed, move().maxSpeed + 20.0f, 0.05f);
  EXPECT_GT(move().boostImage->fillAmount(), 0.9f);
  move().BrakeDown();
  // Called directly so the cancelling is seen without a frame; the frame further down then checks
  // that the effect does not come back.
  move().PlayerControl();
  EXPECT_EQ(move().boostTimer, 0.0f);
  EXPECT_EQ(move().boostImage->fillAmount(), 0.0f);
  EXPECT_FALSE(nitroEffect().activeSelf());
  frames(1);
  EXPECT_FALSE(nitroEffect().activeSelf());
}

TEST_F(Driving, NitroRunsOutOnItsOwn) {
  move().boostTimer = 0.5f;
  seconds(0.6f);
  // The timer may end slightly below zero, as the last frame subtracts its full length.
  EXPECT_LE(move().boostTimer, 0.0f);
  frames(1);
  EXPECT_FALSE(nitroEffect().activeSelf());
}

// Below 200 the speed picks the gear: 19.9 gives 0, 20 gives 1, 94.9 gives 5. From 200 on the gear
// stays as it was. In the rows below 200 the earlier gear differs from the expected one, so a
// release that did nothing would fail.
TEST_F(Driving, BrakeReleaseSetsTheGearFromTheSpeed) {
  const struct {
    float speed;
    int gearBefore, gearAfter;
  } cases[] = {{19.9f, 4, 0},  {20.0f, 0, 1},  {49.9f, 6, 2}, {94.9f, 2, 5},
               {199.9f, 1, 6}, {200.0f, 3, 3}, {250.0f, 5, 5}};
  for (const auto& c : cases) {
    move().gearvalue = c.gearBefore;
    move().currentSpeed = c.speed;
    move().BrakeUp();
    EXPECT_EQ(move().gearvalue, c.gearAfter) << c.speed;
  }
}

TEST_F(Driving, GearChangeCueShowsForAQuarterSecond) {
  // A high cruising speed keeps the car accelerating, and gear 2 is too low for 60, so the very
  // next frame has to shift.
  move().maxSpeed = 150.0f;
  move().currentSpeed = 60.0f;
  move().gearvalue = 2;
  frames(1);
  EXPECT_EQ(move().gearvalue, 3);
  EXPECT_TRUE(gearEffect().activeSelf());
  for (int i = 0; i < 40; ++i) {
    const int before = move().gearvalue;
    frames(1);
    EXPECT_LE(move().gearvalue - before, 1);  // at most one gear a frame while speed climbs
    EXPECT_GE(move().gearvalue, before);
  }
  EXPECT_EQ(move().gearvalue, 6);
  // Counted from after the loop, 0.3 s outlasts the quarter second whichever frame made the last
  // shift.
  seconds(0.3f);
  EXPECT_FALSE(gearEffect().activeSelf());
}

TEST_F(Driving, ReadOuts) {
  // The speed is doubled, rounded and padded to two digits: 4.4 becomes 8.8 and shows as 09, 52.1
  // becomes 104.2 and shows as 104.
  const struct {
    float speed;
    const char* text;
  } speeds[] = {{4.4f, "09 Km/h"}, {0.0f, "00 Km/h"}, {52.1f, "104 Km/h"}};
  app->world.setTimeScale(0.0f);  // the read-outs are written even with nothing moving
  for (const auto& c : speeds) {
    move().currentSpeed = c.speed;
    frames(1);
    EXPECT_EQ(move().speedText->text, c.text) << c.speed;
  }
  // Kilometres are cut to two decimals, not rounded: 12345.6 shows as 12.34 although 12.3456 would
  // round to 12.35. The whole metres past the kilometre go to mtr, here 345.
  const struct {
    float z;
    const char* text;
    int km, mtr;
  } distances[] = {{12345.6f, "12.34Km", 12, 345}, {905.0f, "00.90Km", 0, 905}, {0.0f, "00.00Km", 0, 0}};
  for (const auto& c : distances) {
    player().setPosition({0, 0, c.z});
    frames(1);
    EXPECT_EQ(move().distanceText->text, c.text) << c.z;
    EXPECT_EQ(move().km, c.km);
    EXPECT_EQ(move().mtr, c.mtr);
  }
}

TEST_F(Driving, CruisingSpeedGrowsToOneFifty) {
  move().maxSpeed = 100.0f;
  seconds(5.0f);
  EXPECT_NEAR(move().maxSpeed, 110.0f, 0.1f);
  // At 2 per second another 40 s would reach 190, so 150 shows the cap.
  seconds(40.0f);
  EXPECT_NEAR(move().maxSpeed, 150.0f, 0.05f);
  const float z = player().position().z;
  seconds(1.0f);
  EXPECT_NEAR(player().position().z - z, 75.0f, 0.5f);  // half the speed in world units per second
}

TEST_F(Driving, HornFlashesTheHeadlightsWhileHeld) {
  auto lightsOn = [&] {
    return wheels().headLights[0]->activeSelf() && wheels().headLights[1]->activeSelf();
  };
  EXPECT_FALSE(lightsOn());
  move().HornPressed();
  frames(1);
  EXPECT_TRUE(lightsOn());
  move().HornReleased();
  // The lights go out in the release itself, with no frame in between.
  EXPECT_FALSE(lightsOn());
  // While the HUD is hidden the horn is silent and the car stands still.
  move().HornPressed();
  gm().Gameplay_panel->setActive(false);
  const float z = player().position().z;
  frames(2);
  EXPECT_FALSE(lightsOn());
  EXPECT_EQ(player().position().z, z);
}

TEST_F(Driving, BrakeLightsAndBrakeAnimationFollowTheBrake) {
  auto* anim = gm().Player_car->get<BrakeAnimation>();
  ASSERT_NE(anim, nullptr);
  move().BrakeDown();
  frames(2);
  EXPECT_TRUE(wheels().brakeLight[0]->activeSelf());
  EXPECT_TRUE(anim->enabled());
  seconds(1.0f);
  // Set at the end of the clip while the brake is still held; releasing has to clear it again or
  // the next braking would start from a finished state.
  EXPECT_TRUE(gm().Player_car->get<MyPlayerScript>()->stopanimation);  // the clip reached its end
  move().BrakeUp();
  frames(1);
  EXPECT_FALSE(wheels().brakeLight[0]->activeSelf());
  EXPECT_FALSE(anim->enabled());
  EXPECT_FALSE(gm().Player_car->get<MyPlayerScript>()->stopanimation);
}

TEST_F(Driving, ContinueOfferSwitchesTheNitroEffectOff) {
  move().boostTimer = move().maxBoostTime;
  frames(2);
  ASSERT_TRUE(nitroEffect().activeSelf());
  gm().timefinishedfunc();
  EXPECT_FALSE(nitroEffect().activeSelf());
  // Forced back on to show that the effect is held off in later frames too, not just switched off
  // once by the offer.
  nitroEffect().setActive(true);
  frames(1);
  EXPECT_FALSE(nitroEffect().activeSelf());
}

}  // namespace
}  // namespace rf::test
