/*
 * Lets the player give a button another key or gamepad control while the game runs, and keeps the
 * choice in the preferences. beginRebind() names the button that waits, and capture() then takes
 * each control going down until one is accepted or the wait is cancelled. An accepted control
 * changes the live bindings at once and is stored under its SDL name, which applyStored() parses
 * back into a set of bindings. Keys and gamepad controls are stored apart, so changing one leaves
 * the other alone.
 */
#include "app/desktop/Rebinding.hpp"

#include <SDL2/SDL.h>

#include <algorithm>
#include <map>

#include "engine/prefs/PrefStore.hpp"

namespace rf {

namespace {

using Source = InputRouter::Source;
using Control = InputRouter::Control;

// The page flag splits the buttons into two groups, and refusal() looks for clashes only within a
// group.
struct Known {
  const char* button;
  const char* label;
  bool page;  // acts on the menu pages rather than in the race
};
const Known kKnown[] = {
    {"LeftButton", "Steer left", false},      {"RightButton", "Steer right", false},
    {"BrakeButton", "Brake", false},          {"HornButton", "Horn", false},
    {"PauseButton", "Pause", false},          {"BackButton", "Back (pages)", true},
    {"QuitButton", "Quit (main page)", true},
};

// Null for a button not in the table: labelOf() then shows its raw name, and onPages() counts it
// with the race.
const Known* known(const std::string& button) {
  for (const Known& k : kKnown)
    if (button == k.button) return &k;
  return nullptr;
}

bool onPages(const std::string& button) {
  const Known* k = known(button);
  return k && k->page;
}

std::string labelOf(const std::string& button) {
  const Known* k = known(button);
  return k ? k->label : button;
}

const std::vector<int>& listOf(const Binding& b, Source s) {
  return s == Source::Key ? b.keys : s == Source::PadButton ? b.padButtons : b.padAxes;
}

bool binds(const Binding& b, const Control& c) {
  const auto& list = listOf(b, c.source);
  return std::find(list.begin(), list.end(), c.code) != list.end();
}

// The controls that move through and press the buttons of a page.
bool navigates(const Control& c) {
  if (c.source == Source::Key)
    return c.code == SDLK_UP || c.code == SDLK_DOWN || c.code == SDLK_LEFT || c.code == SDLK_RIGHT ||
           c.code == SDLK_RETURN || c.code == SDLK_KP_ENTER || c.code == SDLK_SPACE;
  if (c.source == Source::PadButton)
    return c.code == SDL_CONTROLLER_BUTTON_A || c.code == SDL_CONTROLLER_BUTTON_DPAD_UP ||
           c.code == SDL_CONTROLLER_BUTTON_DPAD_DOWN || c.code == SDL_CONTROLLER_BUTTON_DPAD_LEFT ||
           c.code == SDL_CONTROLLER_BUTTON_DPAD_RIGHT;
  // Halving drops the direction, so codes 0 to 3 cover both ways of both left stick axes.
  return c.code / 2 == SDL_CONTROLLER_AXIS_LEFTX || c.code / 2 == SDL_CONTROLLER_AXIS_LEFTY;
}

// The name SDL reads back for a control, as the configuration file writes it.
std::string configName(const Control& c) {
  if (c.source == Source::Key) return SDL_GetKeyName(c.code);
  if (c.source == Source::PadButton) {
    const char* n = SDL_GameControllerGetStringForButton(static_cast<SDL_GameControllerButton>(c.code));
    return n ? n : "";
  }
  const auto axis = static_cast<SDL_GameControllerAxis>(c.code / 2);
  const char* n = SDL_GameControllerGetStringForAxis(axis);
  if (!n) return "";
  // Triggers travel one way and get no sign. A stick axis needs one: code 0 becomes "leftx-" and
  // code 1 "leftx+".
  const bool trigger = axis == SDL_CONTROLLER_AXIS_TRIGGERLEFT || axis == SDL_CONTROLLER_AXIS_TRIGGERRIGHT;
  return std::string(n) + (trigger ? "" : c.code % 2 ? "+" : "-");
}

std::string joinNames(const Binding& b, bool keys) {
  std::string out;
  auto add = [&](const Control& c) { out += (out.empty() ? "" : ", ") + ControlRebinder::nameOf(c); };
  if (keys) {
    for (int k : b.keys) add({Source::Key, k});
  } else {
    for (int p : b.padButtons) add({Source::PadButton, p});
    for (int a : b.padAxes) add({Source::PadAxis, a});
  }
  return out.empty() ? "-" : out;
}

}  // namespace

// The configured bindings are kept beside the live ones so that resetToDefaults() has something to
// go back to.
ControlRebinder::ControlRebinder(InputBindings configured, InputBindings& live, PrefStore& prefs)
    : configured_(std::move(configured)), live_(live), prefs_(prefs) {}

// An empty preference means nothing was changed. Each stored name is parsed into a scratch binding
// first, so one that fails to parse leaves the binding as it was.
void ControlRebinder::applyStored(InputBindings& in, const PrefStore& prefs) {
  for (Binding& b : in.bindings) {
    const std::string key = prefs.getString(keyPref(b.button));
    if (!key.empty()) {
      Binding parsed;
      if (addKeys(parsed, {key}).empty()) b.keys = parsed.keys;
    }
    const std::string pad = prefs.getString(padPref(b.button));
    if (!pad.empty()) {
      Binding parsed;
      if (addPadControls(parsed, {pad}).empty()) {
        // Both lists are replaced together, since one stored name stands for the whole gamepad
        // side: a stored button also removes a configured axis.
        b.padButtons = parsed.padButtons;
        b.padAxes = parsed.padAxes;
      }
    }
  }
}

std::string ControlRebinder::nameOf(const Control& c) {
  static const std::map<std::string, std::string> kPretty = {
      {"a", "A"},
      {"b", "B"},
      {"x", "X"},
      {"y", "Y"},
      {"back", "Back"},
      {"start", "Start"},
      {"guide", "Guide"},
      {"leftshoulder", "LB"},
      {"rightshoulder", "RB"},
      {"leftstick", "L3"},
      {"rightstick", "R3"},
      {"dpup", "D-pad up"},
      {"dpdown", "D-pad down"},
      {"dpleft", "D-pad left"},
      {"dpright", "D-pad right"},
      {"lefttrigger", "LT"},
      {"righttrigger", "RT"},
      {"leftx-", "Stick left"},
      {"leftx+", "Stick right"},
      {"lefty-", "Stick up"},
      {"lefty+", "Stick down"},
      {"rightx-", "Right stick left"},
      {"rightx+", "Right stick right"},
      {"righty-", "Right stick up"},
      {"righty+", "Right stick down"},
  };
  // The SDL name is what gets stored; the table only makes gamepad names readable, and a name
  // missing from it is shown as it is.
  const std::string name = configName(c);
  if (c.source == Source::Key) return name.empty() ? "?" : name;
  const auto it = kPretty.find(name);
  return it != kPretty.end() ? it->second : name;
}

Binding* ControlRebinder::live(const std::string& button) {
  for (Binding& b : live_.bindings)
    if (b.button == button) return &b;
  return nullptr;
}

std::vector<ControlSettings::Action> ControlRebinder::actions() const {
  std::vector<Action> out;
  for (const Binding& b : live_.bindings)
    out.push_back({b.button, labelOf(b.button), joinNames(b, true), joinNames(b, false), true});
  // A fixed row for information only: it has no button name, and its last value is false where the
  // rows for bindings have true.
  out.push_back({"", "Move on pages", "Arrows, Enter", "D-pad, A", false});
  return out;
}

void ControlRebinder::beginRebind(const std::string& button) {
  if (!live(button)) return;
  waiting_ = button;
  message_ = "Press a key or gamepad control for " + labelOf(button) + " (Esc or Back keeps it)";
}

void ControlRebinder::cancelRebind() {
  // Without a wait in progress the last message stays as it is.
  if (waiting_.empty()) return;
  message_ = labelOf(waiting_) + " is unchanged";
  waiting_.clear();
}

std::string ControlRebinder::refusal(const std::string& button, const Control& c) const {
  if (c.source == Source::Key && c.code == SDLK_F11) return "F11 switches fullscreen";
  const std::string name = nameOf(c);
  // A page button may not take a control that moves the focus or activates: InputRouter tries
  // bound buttons before navigation, so the pages could no longer be moved through with it.
  if (onPages(button) && navigates(c)) return name + " moves through the pages";
  // The same key may serve Pause in the race and Back on the pages, but not both Back and Quit,
  // which are page buttons.
  for (const Binding& other : live_.bindings)
    if (other.button != button && onPages(other.button) == onPages(button) && binds(other, c))
      return name + " is already used for " + labelOf(other.button);
  return "";
}

// Returns true when the control was used up, which during a wait is the case for each one, refused
// ones included. A refusal keeps the wait going, so the player can try another.
bool ControlRebinder::capture(const Control& c) {
  if (waiting_.empty()) return false;
  const bool cancel = (c.source == Source::Key && c.code == SDLK_ESCAPE) ||
                      (c.source == Source::PadButton && c.code == SDL_CONTROLLER_BUTTON_BACK);
  if (cancel) {
    cancelRebind();
    return true;
  }
  if (std::string why = refusal(waiting_, c); !why.empty()) {
    message_ = why + "; press another";
    return true;
  }
  Binding* b = live(waiting_);
  // The wait must end here too, or further input would go on being swallowed for a button that has
  // no binding.
  if (!b) {
    waiting_.clear();
    return true;
  }
  const std::string stored = configName(c);
  if (c.source == Source::Key) {
    // The new key replaces all keys of the binding, not just the first.
    b->keys = {c.code};
    prefs_.setString(keyPref(waiting_), stored);
  } else {
    // Buttons and axes are both cleared because they share one preference; the live binding then
    // matches what applyStored() reads back.
    b->padButtons.clear();
    b->padAxes.clear();
    (c.source == Source::PadButton ? b->padButtons : b->padAxes).push_back(c.code);
    prefs_.setString(padPref(waiting_), stored);
  }
  // The message is built before waiting_ is cleared, as it needs the button's name.
  message_ = labelOf(waiting_) + ": " + nameOf(c);
  waiting_.clear();
  return true;
}

void ControlRebinder::resetToDefaults() {
  waiting_.clear();
  // Defaults are matched by button name, not position. A live binding with no configured
  // counterpart keeps its controls, though its stored choices are still emptied.
  for (Binding& b : live_.bindings) {
    // No key is ever deleted: an empty value means "no change made in the game".
    if (prefs_.hasKey(keyPref(b.button))) prefs_.setString(keyPref(b.button), "");
    if (prefs_.hasKey(padPref(b.button))) prefs_.setString(padPref(b.button), "");
    for (const Binding& c : configured_.bindings)
      if (c.button == b.button) {
        b.keys = c.keys;
        b.padButtons = c.padButtons;
        b.padAxes = c.padAxes;
      }
  }
  message_ = "Controls are back to their defaults";
}

}  // namespace rf
