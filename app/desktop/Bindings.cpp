/*
 * Builds the table that ties the game's buttons to keys and gamepad controls. loadBindings() fills
 * it with the defaults, then lets the configuration replace the keys or the pad controls of a
 * button, or add a button of its own. addKeys() and addPadControls() turn names into SDL codes and
 * return the names they could not resolve; those are logged and skipped, so a typing error costs
 * one control and not the whole binding.
 */
#include "app/desktop/Bindings.hpp"

#include <SDL2/SDL.h>
#include <spdlog/spdlog.h>

#include <algorithm>

#include "engine/config/Config.hpp"

namespace rf {

namespace {

struct Default {
  const char* button;
  std::vector<std::string> keys;
  std::vector<std::string> pad;
};

// The HUD's buttons as the race names them, the pages' back button, and the
// main menu's quit button.
const std::vector<Default>& defaults() {
  // A key may be listed for several buttons: Escape stands under PauseButton, BackButton and
  // QuitButton.
  static const std::vector<Default> d = {
      {"LeftButton", {"Left", "A"}, {"dpleft", "leftx-"}},
      {"RightButton", {"Right", "D"}, {"dpright", "leftx+"}},
      {"BrakeButton", {"Space", "S", "Down"}, {"x", "lefttrigger", "righttrigger"}},
      {"HornButton", {"H"}, {"leftshoulder", "rightshoulder"}},
      {"PauseButton", {"Escape", "P"}, {"start"}},
      {"BackButton", {"Escape", "Backspace"}, {"b"}},
      {"QuitButton", {"Escape"}, {"b"}},  // the menu's first page has no way back: it asks to quit
  };
  return d;
}

Binding& bindingFor(InputBindings& in, const std::string& button) {
  for (Binding& b : in.bindings)
    if (b.button == button) return b;
  // This may move the vector's storage, so a reference from an earlier call must not be used
  // afterwards.
  in.bindings.push_back(Binding{button, {}, {}, {}});
  return in.bindings.back();
}

void logUnknown(const std::string& button, const std::vector<std::string>& bad) {
  for (const std::string& name : bad)
    spdlog::warn("input binding for button '{}': '{}' names no key or gamepad control; ignored", button,
                 name);
}

}  // namespace

std::vector<std::string> addKeys(Binding& b, const std::vector<std::string>& names) {
  std::vector<std::string> bad;
  for (const std::string& n : names) {
    const SDL_Keycode k = SDL_GetKeyFromName(n.c_str());
    if (k == SDLK_UNKNOWN)
      bad.push_back(n);
    else
      b.keys.push_back(k);
  }
  return bad;
}

std::vector<std::string> addPadControls(Binding& b, const std::vector<std::string>& names) {
  std::vector<std::string> bad;
  for (const std::string& n : names) {
    const SDL_GameControllerButton button = SDL_GameControllerGetButtonFromString(n.c_str());
    if (button != SDL_CONTROLLER_BUTTON_INVALID) {
      b.padButtons.push_back(button);
      continue;
    }
    // Triggers only go one way; sticks need a direction.
    std::string axisName = n;
    // No sign means the positive direction, which is what a trigger such as "lefttrigger" needs.
    bool positive = true;
    if (!axisName.empty() && (axisName.back() == '+' || axisName.back() == '-')) {
      positive = axisName.back() == '+';
      axisName.pop_back();
    }
    const SDL_GameControllerAxis axis = SDL_GameControllerGetAxisFromString(axisName.c_str());
    // Axis and direction share one number, axis * 2 plus 1 for positive: "leftx" is SDL axis 0, so
    // "leftx-" gives 0 and "leftx+" gives 1.
    if (axis == SDL_CONTROLLER_AXIS_INVALID)
      bad.push_back(n);
    else
      b.padAxes.push_back(axis * 2 + (positive ? 1 : 0));
  }
  return bad;
}

InputBindings loadBindings(const Config& config) {
  InputBindings in;
  for (const Default& d : defaults()) {
    Binding& b = bindingFor(in, d.button);
    logUnknown(d.button, addKeys(b, d.keys));
    logUnknown(d.button, addPadControls(b, d.pad));
  }
  for (const std::string& button : config.keysOf("input.keys")) {
    Binding& b = bindingFor(in, button);
    // The configured list replaces the default keys and leaves the pad controls alone: giving
    // HornButton only "J" drops H but keeps both shoulder buttons.
    b.keys.clear();
    logUnknown(button, addKeys(b, config.getStrings("input.keys." + button)));
  }
  for (const std::string& button : config.keysOf("input.gamepad")) {
    Binding& b = bindingFor(in, button);
    b.padButtons.clear();
    b.padAxes.clear();
    logUnknown(button, addPadControls(b, config.getStrings("input.gamepad." + button)));
  }
  for (const Binding& b : in.bindings)
    if (b.keys.empty() && b.padButtons.empty() && b.padAxes.empty())
      spdlog::warn("input binding for button '{}' names no key or gamepad control", b.button);
  if (config.has("input.pauseButton")) in.pauseButton = config.getString("input.pauseButton", in.pauseButton);
  // Values outside 0.1 to 0.95 are pulled to the nearer limit, so 2 becomes 0.95.
  if (config.has("input.axisThreshold"))
    in.axisThreshold = std::clamp(config.getFloat("input.axisThreshold", in.axisThreshold), 0.1f, 0.95f);
  return in;
}

}  // namespace rf
