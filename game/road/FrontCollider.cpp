#include "game/road/FrontCollider.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/physics/Physics.hpp"
#include "game/road/Car_Traffic_Script.hpp"

namespace rf {

void FrontCollider::onTriggerBegin(Collider& other) {
  Car_Traffic_Script* self = gameObject().getInParents<Car_Traffic_Script>();
  if (!self) return;
  const GameObject& touched = other.gameObject();
  if (touched.compareTag("trafficCar")) {
    if (const Car_Traffic_Script* ahead = touched.getInParents<Car_Traffic_Script>()) {
      self->speed = ahead->speed - 0.5f;
      self->FrontGameObjectMethodForTraffic();
    }
  }
  if (touched.compareTag("Player")) {
    self->speed = 0.0f;
    self->FrontGameObjectMethodForPlayer();
  }
}

}  // namespace rf
