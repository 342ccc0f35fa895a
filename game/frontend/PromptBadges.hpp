#pragma once
#include "engine/core/Behaviour.hpp"

namespace rf {

// Put on a canvas: gives every button under it that a key or gamepad control
// presses (the driving buttons, pause, back and quit) a prompt badge on its
// top-left corner. The badges are made once a window tells the controls
// (the prompts service), so a run without one builds the same scene as ever.
class PromptBadges : public Behaviour {
 public:
  RF_TYPE_NAME(PromptBadges)
  void onAfterUpdate() override;
  bool added() const { return added_; }

 private:
  bool added_ = false;
};

}  // namespace rf
