#pragma once
#include <array>
#include <vector>

#include "engine/core/Behaviour.hpp"
#include "engine/core/Ref.hpp"

namespace rf {

// On the player's car model: spins the wheels with the driving speed, lights
// the brake lights while braking, holds the headlights the horn flashes, and
// keeps the near-miss cash of this race.
class PlayerWheelRotation : public Behaviour {
 public:
  RF_TYPE_NAME(PlayerWheelRotation)

  static Ref<PlayerWheelRotation> _instance;

  float wheelRotationSpeed = 0.0f;  // degrees per frame per speed unit: 6 car, 5 bus
  float wheelSpeed = 0.0f;
  int wheelNumber = 4;
  int closeCalls = 0;  // near-miss cash of this race
  bool isCar = true, isBus = false;
  ObjRef t1, t2, t3, t4, t5, t6, t7, t8, t9, t10, t11, t12;
  std::vector<ObjRef> brakeLight;
  std::vector<ObjRef> headLights;
  ObjRef tempTrafficCar;

  void onStarted() override;
  void onFrameStep() override;
  void reflect(FieldVisitor& v) override;
  void RotateWheels();

 private:
  std::array<ObjRef*, 12> wheels();
};

}  // namespace rf
