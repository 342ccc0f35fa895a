#pragma once
#include "engine/core/Behaviour.hpp"

namespace rf {

// Hides its object in a free-mode race: a control that only means something on a
// level (the HUD's skip-level button) is not offered where there is no level.
class levelModesOnly : public Behaviour {
 public:
  RF_TYPE_NAME(levelModesOnly)
  void onEnabled() override;
};

}  // namespace rf
