#pragma once
#include "engine/core/Behaviour.hpp"

namespace rf {

// The race's finish view: aims at the player's car every frame.
class FinishCamera : public Behaviour {
 public:
  RF_TYPE_NAME(FinishCamera)
  void onFrameStep() override;
};

}  // namespace rf
