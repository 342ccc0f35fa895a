#pragma once
#include "engine/core/Behaviour.hpp"

namespace rf {

// Gives its object a timed life: destroyed `disabletime` seconds of game time
// after each enabling (the wait stands still while the game is paused).
class autodestroy : public Behaviour {
 public:
  RF_TYPE_NAME(autodestroy)
  autodestroy();

  float disabletime = 1.0f;  // seconds of scaled game time

  void onEnabled() override;
  void reflect(FieldVisitor& v) override;
  void destroyit();
};

}  // namespace rf
