#pragma once
#include <cstdint>
#include <string>

#include "engine/core/Behaviour.hpp"
#include "engine/core/Ref.hpp"
#include "engine/platform/InputPrompts.hpp"
#include "engine/ui/Ui.hpp"

namespace rf {

// A small badge beside an on-screen button naming the control that presses it
// on the device the player last used: a key cap ("Space", "Esc") on keys, the
// gamepad's own button (A, B, LB/RB, LT/RT, the d-pad) on a pad. Without a
// window (no prompts service) or a control for the button, it stays hidden.
class ControlPrompt : public Behaviour {
 public:
  RF_TYPE_NAME(ControlPrompt)
  std::string button;  // the object name of the labelled button
  Ref<Image> cap;      // the key cap or the pad glyph; its object is shown and hidden
  Ref<Text> label;     // the letters on it

  // How a pad control is drawn: sprite, colour, letters, letter colour.
  struct Look {
    const char* sprite;
    Vec4 colour;
    const char* letters;
    Vec4 ink;
  };
  static Look padLook(InputPrompts::Pad pad);
  static Look keyLook(const std::string& key);

  void onEnabled() override;
  void onAfterUpdate() override;

 private:
  void show(const InputPrompts* prompts);
  uint32_t shownVersion_ = 0;
};

}  // namespace rf
