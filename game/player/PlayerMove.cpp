/*
 * Drives the player car's read-outs, buttons and road recycling. The button handlers just set or
 * clear flags and tidy up on release, while onFrameStep() writes the speed and distance texts and
 * then hands over to PlayerControl() as long as the gameplay panel shows. The car model is looked
 * up through GameManagerGP on each use, so a missing manager or car turns those steps into no-ops.
 * Leaving a "trackreset" trigger asks for new road and normally destroys the segment behind.
 */
#include "game/player/PlayerMove.hpp"

#include <cmath>

#include "engine/audio/Audio.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Reflect.hpp"
#include "engine/core/StaticState.hpp"
#include "engine/core/World.hpp"
#include "engine/physics/Physics.hpp"
#include "game/player/MyPlayerScript.hpp"
#include "game/player/PlayerWheelRotation.hpp"
#include "game/race/Format.hpp"
#include "game/race/GameManagerGP.hpp"
#include "game/road/Track_Genrator.hpp"

namespace rf {

Ref<PlayerMove> PlayerMove::_instance;

namespace {

// The lambda runs during static initialisation and registers a hook that drops the static
// reference on a reset; the bool just gives it something to initialise.
const bool registered = [] {
  StaticState::addReset([] { PlayerMove::_instance = nullptr; });
  return true;
}();

// An unassigned panel counts as hidden, so callers need no null check of their own.
bool shown(const ObjRef& o) { return o && o->activeInScene(); }

}  // namespace

// The strings are the names these handlers are reached by, so renaming one here breaks whatever
// calls it by name.
PlayerMove::PlayerMove() {
  expose("PlayerControl", [this] { PlayerControl(); });
  expose("updateDistance", [this] { updateDistance(); });
  expose("RightButton_Down", [this] { RightButton_Down(); });
  expose("RightButton_Up", [this] { RightButton_Up(); });
  expose("LeftButton_Down", [this] { LeftButton_Down(); });
  expose("LeftButton_Up", [this] { LeftButton_Up(); });
  expose("BrakeDown", [this] { BrakeDown(); });
  expose("BrakeUp", [this] { BrakeUp(); });
  expose("HornPressed", [this] { HornPressed(); });
  expose("HornReleased", [this] { HornReleased(); });
  expose("backcameratoOriginal", [this] { backcameratoOriginal(); });
}

GameObject* PlayerMove::carModel() const {
  GameManagerGP* gm = GameManagerGP::instance.get();
  return gm ? gm->Player_car.get() : nullptr;
}

// The body is the first child of the car model. Other methods address its children by index too,
// so reordering the model's hierarchy changes which effect they switch.
GameObject* PlayerMove::carBody() const {
  GameObject* car = carModel();
  return car ? car->child(0) : nullptr;
}

MyPlayerScript* PlayerMove::carScript() const {
  GameObject* car = carModel();
  return car ? car->get<MyPlayerScript>() : nullptr;
}

// The manager's mainplayer is the object that moves; without one this object stands in, so player
// is set either way. boostEffectImage is found anew from the second child of the body, replacing
// any value set earlier, and becomes null when there is no car.
void PlayerMove::onStarted() {
  playerInput = 0.0f;
  GameManagerGP* gm = GameManagerGP::instance.get();
  player = gm && gm->mainplayer ? gm->mainplayer.get() : &gameObject();
  changeLaneTimer = 0.0f;
  showBoost();
  _instance = this;
  GameObject* body = carBody();
  boostEffectImage = body ? body->child(1) : nullptr;
  setNitroEffect(false);
  gearvalue = 2;
}

void PlayerMove::onFrameStep() {
  if (GameManagerGP* gm = GameManagerGP::instance.get())
    if (shown(gm->timerewardedpanel) || shown(gm->fuelrewardedpanel) || shown(gm->damagerewardedpanel))
      setNitroEffect(false);
  // Speed units are doubled for display: 30.3 gives 60.6, shown as "61 Km/h".
  if (speedText) speedText->text = formatTwoDigits(currentSpeed * 2.0f) + " Km/h";
  // Runs before PlayerControl(), so the text shows where the car stood before this frame's control
  // step.
  updateDistance();
  GameManagerGP* gm = GameManagerGP::instance.get();
  // No manager is treated like a hidden panel: no control step runs and the horn is silenced.
  if (gm && shown(gm->Gameplay_panel)) {
    PlayerControl();
  } else {
    HornReleased();  // horn and lights go off whenever the HUD is hidden
  }
}

void PlayerMove::updateDistance() {
  if (!player) return;
  const float z = player->transform().position().z;
  distance = z;
  // Converting a float outside the int range is undefined behaviour, so NaN, infinities and values
  // from 2.0e9 up count as 0. The limit sits just below the largest int, 2147483647.
  const int m = std::isfinite(z) && std::fabs(z) < 2.0e9f ? static_cast<int>(z) : 0;
  km = m / 1000;
  mtr = m % 1000;
  // The decimals are tens of metres, cut off and not rounded: z = 1057.8 gives m = 1057, km = 1,
  // mtr = 57 and the text "01.05Km".
  if (distanceText) distanceText->text = formatTwoDigits(km) + "." + formatTwoDigits(mtr / 10) + "Km";
}

void PlayerMove::RightButton_Down() { rightPressed = true; }
void PlayerMove::LeftButton_Down() { leftPressed = true; }
void PlayerMove::BrakeDown() { isBrake = true; }

// Besides dropping the steering input, a release pulls the car back onto the right edge if it has
// gone past it. The left edge is left to LeftButton_Up().
void PlayerMove::RightButton_Up() {
  rightPressed = false;
  playerInput = 0.0f;
  if (!player) return;
  Vec3 p = player->transform().position();
  if (p.x > kRightEdge) player->transform().setPosition(Vec3(kRightEdge, p.y, p.z));
}

void PlayerMove::LeftButton_Up() {
  leftPressed = false;
  playerInput = 0.0f;
  if (!player) return;
  Vec3 p = player->transform().position();
  if (p.x < kLeftEdge) player->transform().setPosition(Vec3(kLeftEdge, p.y, p.z));
}

// Returns the index of the first limit above the speed. At 40 the limits 20 and 35 fail and 50
// holds, giving gear 2; exactly 20 gives gear 1. From 200 up no limit holds and the result is -1,
// which BrakeUp() takes as leaving gearvalue alone.
int gearOnBrakeRelease(float speed) {
  static constexpr float kBelow[] = {20.0f, 35.0f, 50.0f, 65.0f, 80.0f, 95.0f, 200.0f};
  for (int gear = 0; gear < 7; ++gear)
    if (speed < kBelow[gear]) return gear;
  return -1;
}

void PlayerMove::BrakeUp() {
  isBrake = false;
  if (const int gear = gearOnBrakeRelease(currentSpeed); gear >= 0) gearvalue = gear;
}

// Sound and lights are independent: a car without a horn source still flashes. At most the first
// two headLights entries are switched, and HornReleased() must cover the same two or a light would
// stay on.
void PlayerMove::HornPressed() {
  if (MyPlayerScript* car = carScript(); car && car->hornSource) car->hornSource->play();
  if (PlayerWheelRotation* wheels = gameObject().getInChildren<PlayerWheelRotation>())
    for (size_t i = 0; i < 2 && i < wheels->headLights.size(); ++i)
      if (wheels->headLights[i]) wheels->headLights[i]->setActive(true);
}

void PlayerMove::HornReleased() {
  if (MyPlayerScript* car = carScript(); car && car->hornSource) car->hornSource->stop();
  if (PlayerWheelRotation* wheels = gameObject().getInChildren<PlayerWheelRotation>())
    for (size_t i = 0; i < 2 && i < wheels->headLights.size(); ++i)
      if (wheels->headLights[i]) wheels->headLights[i]->setActive(false);
}

// Switches off the third child of the car body.
void PlayerMove::backcameratoOriginal() {
  if (GameObject* body = carBody())
    if (GameObject* gearEffect = body->child(2)) gearEffect->setActive(false);
}

void PlayerMove::onTriggerEnd(Collider& other) {
  // The tagged collider is a child of the road segment, so the parent is what gets measured and
  // destroyed.
  if (!other.gameObject().compareTag("trackreset")) return;
  GameObject* segment = other.gameObject().parent();
  if (!segment) return;
  // Stored before ResetTrack() so that the call already finds the z of the segment just left, and
  // read before the segment can be destroyed.
  getzValue = segment->transform().position().z;
  if (Track_Genrator::_instance) Track_Genrator::_instance->ResetTrack();
  GameManagerGP* gm = GameManagerGP::instance.get();
  // While notGenerated is true the old segment stays; with the flag false, or with no manager, it
  // is removed.
  if (!gm || !gm->notGenerated) world().destroy(*segment);
}

// Object references go through RF_REF and plain values through RF_FIELD; a new field stays unknown
// to visitors until it is listed here.
void PlayerMove::reflect(FieldVisitor& v) {
  RF_REF(v, player);
  RF_FIELD(v, isBrake);
  RF_FIELD(v, currentSpeed);
  RF_FIELD(v, changeLaneTimer);
  RF_FIELD(v, changeLaneTime);
  RF_FIELD(v, maxSpeed);
  RF_FIELD(v, oldPosition);
  RF_FIELD(v, newPosition);
  RF_FIELD(v, distance);
  RF_REF(v, closeCallsText);
  RF_REF(v, distanceText);
  RF_REF(v, speedText);
  RF_FIELD(v, km);
  RF_FIELD(v, mtr);
  RF_FIELD(v, turnValue);
  RF_FIELD(v, boostTimer);
  RF_FIELD(v, maxBoostTime);
  RF_REF(v, boostImage);
  RF_REF(v, boostEffectImage);
  RF_FIELD(v, playerInput);
  RF_FIELD(v, rightPressed);
  RF_FIELD(v, leftPressed);
  RF_REF(v, reference1);
  RF_REF(v, reference2);
  RF_FIELD(v, getzValue);
  RF_FIELD(v, gearvalue);
}

}  // namespace rf
