#pragma once
#include <array>
#include <vector>

#include "engine/core/Behaviour.hpp"
#include "engine/core/Ref.hpp"

namespace rf {

// On the player's car model: spins the wheels with the driving speed, lights
// the brake lights while braking, holds the headlights the horn flashes, and
// pays near misses: leaving a traffic car's "closecall" zone in a live race
// earns the separation at that moment, in whole world units.
class PlayerWheelRotation : public Behaviour {
 public:
  RF_TYPE_NAME(PlayerWheelRotation)
  PlayerWheelRotation();

  static Ref<PlayerWheelRotation> _instance;

  float wheelRotationSpeed = 0.0f;  // degrees per frame per speed unit: 6 car, 5 bus
  float wheelSpeed = 0.0f;
  int wheelNumber = 4;
  int closeCalls = 0;  // near-miss cash of this race
  bool isCar = true, isBus = false;
  ObjRef t1, t2, t3, t4, t5, t6, t7, t8, t9, t10, t11, t12;
  std::vector<ObjRef> brakeLight;
  std::vector<ObjRef> headLights;
  ObjRef tempTrafficCar;  // a traffic car to remove on revival; only the scene sets it

  static constexpr float kRevivalSpeed = 6.0f;

  void onStarted() override;
  void onFrameStep() override;
  void onTriggerEnd(Collider& other) override;
  void reflect(FieldVisitor& v) override;
  void RotateWheels();
  void RevivPlayer();
  void CarHitBoolFalse();

 private:
  std::array<ObjRef*, 12> wheels();
};

}  // namespace rf
