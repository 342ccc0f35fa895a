#pragma once
#include "engine/core/Behaviour.hpp"

namespace rf {

// The front sensor of a traffic car: behind another car it takes that car's
// speed less a little (and may start a lane change); in front of the player it stops.
class FrontCollider : public Behaviour {
 public:
  RF_TYPE_NAME(FrontCollider)
  void onTriggerBegin(Collider& other) override;
};

}  // namespace rf
