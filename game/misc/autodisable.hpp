#pragma once
#include "engine/core/Behaviour.hpp"

namespace rf {

// Hides its object `disabletime` seconds of game time after each enabling, so
// an effect that is shown again hides itself again.
class autodisable : public Behaviour {
 public:
  RF_TYPE_NAME(autodisable)
  autodisable();

  float disabletime = 1.0f;  // seconds of scaled game time

  void onEnabled() override;
  void reflect(FieldVisitor& v) override;
  void disableit();
};

}  // namespace rf
