#include "game/player/PlayerWheelRotation.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Reflect.hpp"
#include "engine/core/StaticState.hpp"
#include "game/player/PlayerMove.hpp"

namespace rf {

Ref<PlayerWheelRotation> PlayerWheelRotation::_instance;

namespace {

const bool registered = [] {
  StaticState::addReset([] { PlayerWheelRotation::_instance = nullptr; });
  return true;
}();

void setBoth(std::vector<ObjRef>& lights, bool on) {
  for (size_t i = 0; i < 2 && i < lights.size(); ++i)
    if (lights[i]) lights[i]->setActive(on);
}

}  // namespace

std::array<ObjRef*, 12> PlayerWheelRotation::wheels() {
  return {&t1, &t2, &t3, &t4, &t5, &t6, &t7, &t8, &t9, &t10, &t11, &t12};
}

void PlayerWheelRotation::onStarted() {
  _instance = this;
  closeCalls = 0;
  if (isCar) wheelRotationSpeed = 6.0f;
  else if (isBus) wheelRotationSpeed = 5.0f;
  if (const PlayerMove* move = gameObject().getInParents<PlayerMove>()) wheelSpeed = move->currentSpeed;
}

void PlayerWheelRotation::onFrameStep() {
  Vec3 local = transform().localPosition();
  transform().setLocalPosition(Vec3(0.0f, local.y, local.z));  // keeps the model centred on the player
  const PlayerMove* move = gameObject().getInParents<PlayerMove>();
  if (move) wheelSpeed = move->currentSpeed;
  if (move && move->closeCallsText) move->closeCallsText->text = std::to_string(closeCalls);
  RotateWheels();
  setBoth(brakeLight, PlayerMove::_instance && PlayerMove::_instance->isBrake);
}

void PlayerWheelRotation::RotateWheels() {
  switch (wheelNumber) {
    case 2: case 3: case 4: case 6: case 8: case 10: case 12: break;
    default: return;  // an odd layout turns nothing
  }
  const auto all = wheels();
  for (int i = 0; i < wheelNumber; ++i)
    if (ObjRef& w = *all[static_cast<size_t>(i)]; w) w->transform().rotate(Vec3(wheelRotationSpeed * wheelSpeed, 0, 0));
}

void PlayerWheelRotation::reflect(FieldVisitor& v) {
  v.field("wheelRotationSpeed", wheelRotationSpeed);
  v.field("wheelSpeed", wheelSpeed);
  v.field("wheelNumber", wheelNumber);
  v.field("closeCalls", closeCalls);
  v.field("isCar", isCar);
  v.field("isBus", isBus);
  static constexpr const char* kNames[] = {"t1", "t2", "t3", "t4", "t5", "t6", "t7", "t8", "t9", "t10", "t11", "t12"};
  const auto all = wheels();
  for (size_t i = 0; i < all.size(); ++i) reflectRef(v, kNames[i], *all[i]);
  reflectRefs(v, "brakeLight", brakeLight);
  reflectRefs(v, "headLights", headLights);
  reflectRef(v, "tempTrafficCar", tempTrafficCar);
}

}  // namespace rf
