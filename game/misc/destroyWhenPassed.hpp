#pragma once
#include "engine/core/Behaviour.hpp"

namespace rf {

// Removes a pickup the player drove past without taking it. Pickups are placed
// ahead of the player all race long; without this, every missed one would stay
// in the scene for the rest of the race.
class destroyWhenPassed : public Behaviour {
 public:
  RF_TYPE_NAME(destroyWhenPassed)
  float behindDistance = 40.0f;  // world units behind the player's car

  void onFrameStep() override;
  void reflect(FieldVisitor& v) override;
};

}  // namespace rf
