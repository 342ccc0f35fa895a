#pragma once
#include "engine/core/Behaviour.hpp"
#include "engine/core/Ref.hpp"

namespace rf {

// Put on a canvas: gives every button under it that a key or gamepad control
// presses (the driving buttons, pause, back and quit) a prompt badge on its
// top-left corner, and the button the keyboard or gamepad focus is on one
// that names the control pressing it (A, or Enter). The badges are made once
// a window tells the controls (the prompts service), so a run without one
// builds the same scene as ever.
class PromptBadges : public Behaviour {
 public:
  RF_TYPE_NAME(PromptBadges)
  void onAfterUpdate() override;
  bool added() const { return added_; }
  // The button wearing the focus badge, if any.
  GameObject* focusBadgeOn() const;

 private:
  void followFocus(const ObjRef& focus);
  bool added_ = false;
  ObjRef focusBadge_;
};

}  // namespace rf
