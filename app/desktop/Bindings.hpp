#pragma once
#include <string>
#include <vector>

namespace rf {

class Config;

// A key or gamepad control that holds an on-screen button while it is down.
// Controls are named as SDL names them: keys ("Left", "A", "Space", "Escape"),
// gamepad buttons ("a", "dpleft", "start") and gamepad axes with a direction
// ("leftx-", "leftx+", "lefttrigger").
struct Binding {
  std::string button;           // the name of the button's object
  std::vector<int> keys;        // SDL keycodes
  std::vector<int> padButtons;  // SDL_GameControllerButton values
  std::vector<int> padAxes;     // SDL_GameControllerAxis * 2 + (1 when positive)
};

struct InputBindings {
  std::vector<Binding> bindings;  // tried in order: the first whose button is shown takes the control
  std::string pauseButton = "PauseButton";  // pressed when the window loses focus
  float axisThreshold = 0.5f;               // of full deflection
};

// The built-in bindings, with every entry of [input.keys] and [input.gamepad]
// replacing the built-in list of its button. A name that is no key or control
// is logged once and ignored; a binding left with nothing holds no control.
InputBindings loadBindings(const Config& config);

// The parsing underneath, for one list: returns the names that match nothing.
std::vector<std::string> addKeys(Binding& b, const std::vector<std::string>& names);
std::vector<std::string> addPadControls(Binding& b, const std::vector<std::string>& names);

}  // namespace rf
