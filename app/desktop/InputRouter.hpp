#pragma once
#include <cstdint>
#include <functional>
#include <vector>

#include "app/desktop/Bindings.hpp"
#include "engine/core/Ref.hpp"
#include "engine/platform/InputPrompts.hpp"
#include "engine/ui/UiSystem.hpp"

namespace rf {

// Keys and gamepads press the on-screen buttons a player would touch, and only
// while that button is shown and interactable. A control that no shown button
// is bound to moves a visible focus between the page's buttons (arrows, d-pad,
// stick), and Enter or the gamepad's A presses the focused one, or the page's
// first button while none has the focus. Tab and Shift+Tab step through the
// page's buttons in drawing order. To a player on keys or a gamepad the
// focus shows on a page's first button from the moment the page opens.
// While an input field is being edited, keys type into it (the text itself
// arrives as text input): Backspace deletes, Enter or Esc ends the editing,
// and Tab, up or down end it and move the focus on; a gamepad ends it too.
class InputRouter {
 public:
  enum class Source : uint8_t { Key, PadButton, PadAxis };
  enum class Nav { None, Up, Down, Left, Right, Activate, Next, Previous };
  struct Control {
    Source source;
    int code;            // keycode, SDL_GameControllerButton, or axis * 2 + positive
    int pad = 0;         // joystick instance id
    bool shift = false;  // a key pressed with Shift held (Shift+Tab steps back)
  };

  InputRouter(UiSystem& ui, InputBindings bindings) : ui_(ui), bindings_(std::move(bindings)) {}

  void controlDown(const Control& c, bool repeat = false);
  void controlUp(const Control& c);
  // A stick or trigger moved: crossings of the threshold become downs and ups.
  void axisMoved(int pad, int axis, float value);
  // The window lost focus: press the pause button if it is shown.
  void focusLost();
  // A pointer was used: the keyboard focus goes away until a key moves it again,
  // and the buttons show key prompts again.
  void pointerUsed() {
    focus_ = nullptr;
    onKeys_ = false;
    if (prompts_) prompts_->setDevice(InputPrompts::Device::Keys);
  }
  // Where the device of the last input is told, so the buttons show its prompts.
  void setPrompts(InputPrompts* prompts) { prompts_ = prompts; }
  // Forgets a focus that is no longer shown and holds of an unplugged pad.
  void frame();
  void padRemoved(int pad);
  const Button* focused() const { return focus_.get(); }
  // The bindings in use; the controls page changes them while the game runs.
  InputBindings& bindings() { return bindings_; }
  // Sees every control going down first; one it returns true for goes no further
  // (the controls page waiting for a new key).
  void setInterceptor(std::function<bool(const Control&)> interceptor) {
    interceptor_ = std::move(interceptor);
  }

  // The button a move from `from` in a direction lands on (nullptr: none that way).
  static Button* neighbour(const UiSystem& ui, const std::vector<Button*>& buttons, const Button* from,
                           Nav nav);

 private:
  struct Hold {
    Control control;
    Ref<Button> button;
  };
  Button* boundButton(const Control& c) const;
  // A control while an input field is being edited; true when it was used up.
  bool editingControl(const Control& c);
  static Nav navOf(const Control& c);
  void navigate(Nav nav);
  static bool same(const Control& a, const Control& b) {
    return a.source == b.source && a.code == b.code && a.pad == b.pad;
  }

  UiSystem& ui_;
  InputBindings bindings_;
  std::vector<Hold> holds_;
  std::vector<std::pair<int, int>> axisState_;  // (pad * 64 + axis, -1/0/+1)
  Ref<Button> focus_;
  bool onKeys_ = false;  // the player's last input came from keys or a gamepad
  std::function<bool(const Control&)> interceptor_;
  InputPrompts* prompts_ = nullptr;
};

}  // namespace rf
