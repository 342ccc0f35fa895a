/*
 * Turns the car model's wheels, mirrors the brake state on its lights and counts near-miss cash.
 * Each frame it copies the speed from the PlayerMove found among its parents, then uses that copy
 * to rotate the wheels. Near misses arrive separately through onTriggerEnd(), which adds to
 * closeCalls; the next frame step writes the total to PlayerMove's text. RevivPlayer() works the
 * other way and writes a speed back into PlayerMove.
 */
#include "game/player/PlayerWheelRotation.hpp"

#include <glm/geometric.hpp>

#include "engine/automation/Services.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Reflect.hpp"
#include "engine/core/StaticState.hpp"
#include "engine/core/World.hpp"
#include "engine/physics/Physics.hpp"
#include "engine/platform/Platform.hpp"
#include "game/misc/FlyIn.hpp"
#include "game/player/MyPlayerScript.hpp"
#include "game/player/PlayerMove.hpp"
#include "game/race/GameManagerGP.hpp"
#include "game/road/Car_Traffic_Script.hpp"

namespace rf {

Ref<PlayerWheelRotation> PlayerWheelRotation::_instance;

namespace {

const bool registered = [] {
  StaticState::addReset([] { PlayerWheelRotation::_instance = nullptr; });
  return true;
}();

// Touches the first two entries at most and skips empty ones, so shorter lists are fine.
void setBoth(std::vector<ObjRef>& lights, bool on) {
  for (size_t i = 0; i < 2 && i < lights.size(); ++i)
    if (lights[i]) lights[i]->setActive(on);
}

// Wheel counts a vehicle can have: 2, 3, 4, 6, 8, 10 or 12.
bool knownLayout(int wheels) {
  return (wheels >= 2 && wheels <= 4) || (wheels >= 6 && wheels <= 12 && wheels % 2 == 0);
}

}  // namespace

PlayerWheelRotation::PlayerWheelRotation() {
  expose("RotateWheels", [this] { RotateWheels(); });
  expose("RevivPlayer", [this] { RevivPlayer(); });
  expose("CarHitBoolFalse", [this] { CarHitBoolFalse(); });
}

// Gives the twelve separate members an index, in the order t1 to t12. The pointers lead into this
// object, so they must not outlive it.
std::array<ObjRef*, 12> PlayerWheelRotation::wheels() {
  return {&t1, &t2, &t3, &t4, &t5, &t6, &t7, &t8, &t9, &t10, &t11, &t12};
}

void PlayerWheelRotation::onStarted() {
  _instance = this;
  closeCalls = 0;
  // isCar wins when both flags are set; with neither, the rate already in the field stays.
  if (isCar)
    wheelRotationSpeed = 6.0f;
  else if (isBus)
    wheelRotationSpeed = 5.0f;
  if (const PlayerMove* move = gameObject().getInParents<PlayerMove>()) wheelSpeed = move->currentSpeed;
}

void PlayerWheelRotation::onFrameStep() {
  Vec3 local = transform().localPosition();
  transform().setLocalPosition(Vec3(0.0f, local.y, local.z));  // keeps the model centred on the player
  const PlayerMove* move = gameObject().getInParents<PlayerMove>();
  // Must come before RotateWheels(), which reads wheelSpeed. If no PlayerMove is found, the last
  // speed is kept.
  if (move) wheelSpeed = move->currentSpeed;
  if (move && move->closeCallsText) move->closeCallsText->text = std::to_string(closeCalls);
  RotateWheels();
  // The brake flag comes from the static PlayerMove instance, not from the parent lookup above;
  // without an instance the lights are off.
  setBoth(brakeLight, PlayerMove::_instance && PlayerMove::_instance->isBrake);
}

void PlayerWheelRotation::RotateWheels() {
  if (!knownLayout(wheelNumber)) return;  // an odd layout turns nothing
  const auto all = wheels();
  // For a car at speed 10 this is 6 x 10 = 60 degrees about x in one frame.
  const Vec3 turn(wheelRotationSpeed * wheelSpeed, 0.0f, 0.0f);  // per frame, not per second
  // knownLayout() caps the count at 12, the size of the array, which keeps this index in range.
  for (int i = 0; i < wheelNumber; ++i)
    if (ObjRef& w = *all[static_cast<size_t>(i)]; w) w->transform().rotate(turn);
}

// The cash is the separation as the car leaves the zone, so the zone's size sets the pay.
void PlayerWheelRotation::onTriggerEnd(Collider& other) {
  // Zones left before the race goes live pay nothing.
  if (!other.gameObject().compareTag("closecall") || !GameManagerGP::gamestarted) return;
  GameObject* car = other.gameObject().parent();
  const Car_Traffic_Script* traffic = car ? car->get<Car_Traffic_Script>() : nullptr;
  if (!traffic || traffic->moveup) return;  // a car that hit the player pays nothing
  if (MyPlayerScript* script = gameObject().getInParents<MyPlayerScript>(); script && script->nearmiss_source)
    script->nearmiss_source->play();
  // The cast drops the fraction, so 3.8 units pay 3 and a separation under 1 pays 0, though sound
  // and vibration still run.
  closeCalls += static_cast<int>(glm::distance(transform().position(), car->transform().position()));
  if (Platform* platform = world().service<Platform>()) platform->vibrate(Vibration::NearMiss);
  if (GameManagerGP* gm = GameManagerGP::instance.get())
    showFlyIn(world(), "cashcontainer", gm->nearMiss_animation, kRewardFlyInStart);
}

// Clears the stored traffic car first, so that happens even when no PlayerMove is found. The
// player then restarts at speed 6, which the HUD shows as 12 km/h, with its local rotation zeroed.
void PlayerWheelRotation::RevivPlayer() {
  if (tempTrafficCar) world().destroy(*tempTrafficCar);
  PlayerMove* move = gameObject().getInParents<PlayerMove>();
  if (!move) return;
  move->currentSpeed = kRevivalSpeed;
  if (move->player) move->player->transform().setLocalEuler(Vec3(0.0f));
}

// Removes the same traffic car as RevivPlayer() but leaves the player's speed and rotation alone.
void PlayerWheelRotation::CarHitBoolFalse() {
  if (DiagnosticLog* log = world().service<DiagnosticLog>()) log->write("come here");
  if (tempTrafficCar) world().destroy(*tempTrafficCar);
}

void PlayerWheelRotation::reflect(FieldVisitor& v) {
  RF_FIELD(v, wheelRotationSpeed);
  RF_FIELD(v, wheelSpeed);
  RF_FIELD(v, wheelNumber);
  RF_FIELD(v, closeCalls);
  RF_FIELD(v, isCar);
  RF_FIELD(v, isBus);
  // Names pair with wheels() by position, so both lists must keep the same order and length.
  static constexpr const char* kNames[] = {"t1", "t2", "t3", "t4",  "t5",  "t6",
                                           "t7", "t8", "t9", "t10", "t11", "t12"};
  const auto all = wheels();
  for (size_t i = 0; i < all.size(); ++i) reflectRef(v, kNames[i], *all[i]);
  RF_REFS(v, brakeLight);
  RF_REFS(v, headLights);
  RF_REF(v, tempTrafficCar);
}

}  // namespace rf
