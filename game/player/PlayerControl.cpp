// The driving step of PlayerMove: steering, tilt, brake or drive with nitro,
// gears and their cue, cruising-speed growth and forward motion.
#include <algorithm>

#include "engine/audio/Audio.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/World.hpp"
#include "game/player/BrakeAnimation.hpp"
#include "game/player/MyPlayerScript.hpp"
#include "game/player/PlayerMove.hpp"

namespace rf {

namespace {

constexpr float kSteerRate = 5.0f;     // playerInput change per second
constexpr float kTiltRate = 5.0f;      // slerp factor per second
// Closes 5 percent of the gap to maxSpeed each frame: a gap of 40 shrinks by 2.
constexpr float kSpeedPull = 0.05f;    // per frame, not scaled by frame time
constexpr float kBrakeDecay = 0.25f;   // per second
constexpr float kCruiseGrowth = 2.0f;  // per second
constexpr float kCruiseLimit = 150.0f;
constexpr float kBoostBonus = 20.0f;

}  // namespace

// Steering gain by speed. The bounds are exclusive except for 16: exactly 100 gives 4.5, exactly
// 16 gives 2.0, and anything slower gives 2.5.
float turnValueFor(float speed) {
  if (speed > 100.0f) return 5.0f;
  if (speed > 50.0f) return 4.5f;
  if (speed > 40.0f) return 4.0f;
  if (speed > 32.0f) return 3.5f;
  if (speed > 24.0f) return 3.0f;
  if (speed >= 16.0f) return 2.0f;
  return 2.5f;
}

BrakeAnimation* PlayerMove::brakeAnimation() const {
  GameObject* car = carModel();
  return car ? car->get<BrakeAnimation>() : nullptr;
}

void PlayerMove::setNitroEffect(bool on) {
  if (boostEffectImage) boostEffectImage->setActive(on);
}

void PlayerMove::showBoost() {
  if (boostImage) boostImage->setFillAmount(maxBoostTime > 0.0f ? boostTimer / maxBoostTime : 0.0f);
}

// Runs one frame of driving. Steering comes first and so uses the speed left by the previous
// frame; brake or drive then sets the speed used by the forward move.
void PlayerMove::PlayerControl() {
  const float dt = world().deltaTime();
  // Both buttons or neither zeroes the input. Switching sides without a gap has to work off the
  // old input before its sign, which picks the edge, changes.
  if (rightPressed != leftPressed)
    playerInput += (rightPressed ? kSteerRate : -kSteerRate) * dt;
  else
    playerInput = 0.0f;
  steer();
  showBoost();
  if (isBrake)
    brake();
  else
    drive();
  // This also runs while braking, where maxSpeed loses a quarter of itself per second; against the
  // 2 gained here the two balance at 8.
  if (maxSpeed < kCruiseLimit) maxSpeed += kCruiseGrowth * dt;
  if (player) {
    Transform& t = player->transform();
    // Half of currentSpeed is the distance covered per second: a speed of 60 moves the car 30
    // units.
    t.setPosition(t.position() + t.forward() * (currentSpeed * 0.5f * dt));
  }
}

void PlayerMove::steer() {
  if (playerInput > 0.0f)
    steerToward(kRightEdge, 11.7f, reference1);
  else if (playerInput < 0.0f)
    steerToward(kLeftEdge, -6.7f, reference2);
  else
    levelOut();
}

// Eases the car toward a road edge, faster the longer the button is held, and
// tilts the body toward that side until it is almost there.
void PlayerMove::steerToward(float edge, float tiltLimit, const ObjRef& reference) {
  const float dt = world().deltaTime();
  turnValue = turnValueFor(currentSpeed);
  // Grows by only a fiftieth of the time the button is held; levelOut clears it, so each new steer
  // starts gently.
  changeLaneTimer += dt / 50.0f;
  if (!player) return;
  Transform& t = player->transform();
  oldPosition = t.position();
  newPosition = Vec3(edge, oldPosition.y, oldPosition.z);
  // At a crawl the timer and turnValue are still updated, but the car is neither moved nor tilted.
  if (currentSpeed <= 3.0f) return;
  // Fraction of the remaining distance covered this frame: a timer of 0.02, a changeLaneTime of
  // 0.5 and a turnValue of 3 give 0.12. A zero changeLaneTime goes straight to the edge instead of
  // dividing by zero.
  const float f = changeLaneTime != 0.0f ? changeLaneTimer / changeLaneTime * turnValue : 1.0f;
  Vec3 p = lerp(oldPosition, newPosition, f);
  t.setPosition(p);
  const bool beforeLimit = edge > 0.0f ? p.x < tiltLimit : p.x > tiltLimit;
  if (beforeLimit && reference) tiltCar(reference->transform().rotation(), kTiltRate * dt);
  // Holds x at the edge if a fraction above 1 carries the car past it.
  if (edge > 0.0f ? p.x > edge : p.x < edge) t.setPosition(Vec3(edge, p.y, p.z));
}

void PlayerMove::levelOut() {
  changeLaneTimer = 0.0f;
  if (currentSpeed > 2.0f) tiltCar(identityRotation(), kTiltRate * world().deltaTime());
}

void PlayerMove::tiltCar(const Quat& target, float factor) {
  GameObject* car = carModel();
  if (!car) return;
  // Turns the model's first two children and leaves the model's own rotation alone.
  for (size_t i = 0; i < 2; ++i)
    if (GameObject* part = car->child(i))
      part->transform().setRotation(slerp(part->transform().rotation(), target, factor));
}

void PlayerMove::brake() {
  const float dt = world().deltaTime();
  MyPlayerScript* script = carScript();
  // The stopanimation check keeps a finished clip from being started again until drive() has
  // cleared the flag.
  if (BrakeAnimation* anim = brakeAnimation(); anim && !anim->enabled() && !(script && script->stopanimation))
    anim->setEnabled(true);
  // Braking throws away the rest of a boost rather than pausing it.
  boostTimer = 0.0f;
  if (boostImage) boostImage->setFillAmount(0.0f);
  setNitroEffect(false);
  maxSpeed = lerp(maxSpeed, 0.0f, kBrakeDecay * dt);
  currentSpeed = lerp(currentSpeed, 0.0f, kBrakeDecay * dt);
  shiftDown();
  setNitroEffect(false);
  // Pulls toward the maxSpeed just lowered, so a car still above it after a boost loses the excess
  // faster than by the decay alone.
  currentSpeed = lerp(currentSpeed, maxSpeed, kSpeedPull);
}

void PlayerMove::drive() {
  const float dt = world().deltaTime();
  MyPlayerScript* script = carScript();
  // Waits for the clip to report its end, so after a short tap on the brake the dip finishes while
  // the car is already driving.
  if (BrakeAnimation* anim = brakeAnimation(); anim && anim->enabled() && script && script->stopanimation) {
    script->stopanimation = false;
    anim->resetPose();
    anim->setEnabled(false);
  }
  if (boostTimer > 0.0f) {
    boostTimer -= dt;
    showBoost();
    // A boost sets the speed directly, with no easing in; once the timer runs out, the pull below
    // brings it back to maxSpeed.
    currentSpeed = maxSpeed + kBoostBonus;
    setNitroEffect(true);
  } else {
    setNitroEffect(false);
    currentSpeed = lerp(currentSpeed, maxSpeed, kSpeedPull);
  }
  shiftUp();
}

void PlayerMove::shiftDown() {
  static constexpr struct {
    float below;
    int from;
  } kRows[] = {{20.0f, 1}, {35.0f, 2}, {50.0f, 3}, {65.0f, 4}, {80.0f, 5}, {95.0f, 6}};
  // Drops at most one gear per call: at a steady speed of 30, gear 4 takes three calls to reach
  // gear 1.
  for (const auto& row : kRows)
    if (currentSpeed < row.below && gearvalue == row.from) {
      gearvalue = row.from - 1;
      gearChangeCue();
      return;
    }
}

void PlayerMove::shiftUp() {
  // Gear 6 matches no row below, so this step also stays at one gear per call.
  if (currentSpeed > 95.0f && gearvalue == 5) {
    gearvalue = 6;
    gearChangeCue();
  }
  // The same thresholds as shiftDown, strict both ways, so a speed of exactly 35 shifts neither
  // way. At 70, gear 0 climbs to gear 4 in four calls.
  static constexpr struct {
    float above;
    int from;
  } kRows[] = {{80.0f, 4}, {65.0f, 3}, {50.0f, 2}, {35.0f, 1}, {20.0f, 0}};
  for (const auto& row : kRows)
    if (currentSpeed > row.above && gearvalue == row.from) {
      gearvalue = row.from + 1;
      gearChangeCue();
      return;
    }
}

void PlayerMove::gearChangeCue() {
  if (GameObject* body = carBody())
    if (GameObject* gearEffect = body->child(2)) gearEffect->setActive(true);
  if (MyPlayerScript* script = carScript(); script && script->gear_source) script->gear_source->play();
  invoke("backcameratoOriginal", 0.25f);
}

}  // namespace rf
