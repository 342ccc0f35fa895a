#pragma once
#include <string>
#include <vector>

namespace rf {

// The keys and gamepad controls that press the game's on-screen buttons, as
// the player sees and changes them. The desktop shell provides it as a world
// service; a run without a window has none.
class ControlSettings {
 public:
  struct Action {
    std::string button;  // the on-screen button's object name
    std::string label;   // what the player reads ("Steer left")
    std::string keys;    // the bound keys, as the player reads them ("Left, A")
    std::string pad;     // the bound gamepad controls
    bool changeable = true;
  };
  virtual ~ControlSettings() = default;
  virtual std::vector<Action> actions() const = 0;
  // The next key or gamepad control pressed becomes the binding of `button`
  // on that device (a key replaces its keys, a pad control its pad controls).
  virtual void beginRebind(const std::string& button) = 0;
  virtual void cancelRebind() = 0;
  // The button waiting for its new control, or empty.
  virtual const std::string& rebinding() const = 0;
  // Back to the configuration's bindings, forgetting the changes made in the game.
  virtual void resetToDefaults() = 0;
  // A line for the player about the last change or refusal.
  virtual const std::string& message() const = 0;
};

}  // namespace rf
