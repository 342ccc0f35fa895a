/*
 * Turns a contact at a traffic car's front into a new speed for that car, a pulse of its brake
 * lights and a call into its script.
 */
#include "game/road/FrontCollider.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/physics/Physics.hpp"
#include "game/road/Car_Traffic_Script.hpp"
#include "game/road/TrafficBrakeLights.hpp"

namespace rf {

void FrontCollider::onTriggerBegin(Collider& other) {
  Car_Traffic_Script* self = gameObject().getInParents<Car_Traffic_Script>();
  if (!self) return;
  const GameObject& touched = other.gameObject();
  auto* lights = self->gameObject().get<TrafficBrakeLights>();
  if (touched.compareTag("trafficCar")) {
    if (const Car_Traffic_Script* ahead = touched.getInParents<Car_Traffic_Script>()) {
      // Set once at contact, not tracked afterwards: behind a car at 10 this one gets 9.5.
      self->speed = ahead->speed - 0.5f;
      if (lights) lights->braked();
      self->FrontGameObjectMethodForTraffic();
    }
  }
  if (touched.compareTag("Player")) {
    self->speed = 0.0f;
    if (lights) lights->braked();
    self->FrontGameObjectMethodForPlayer();
  }
}

}  // namespace rf
