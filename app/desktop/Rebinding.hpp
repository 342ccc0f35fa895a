#pragma once
#include <string>
#include <vector>

#include "app/desktop/Bindings.hpp"
#include "app/desktop/InputRouter.hpp"
#include "engine/platform/ControlSettings.hpp"

namespace rf {

class PrefStore;

// Changes the router's bindings from the controls page: the next control
// pressed becomes an action's key or gamepad control, unless another action
// of the same kind (race or pages) has it. Changes go to the preference store
// and come back at the next launch over the configuration's bindings.
class ControlRebinder : public ControlSettings {
 public:
  // `configured`: the built-in and user-file bindings, for a reset; `live`:
  // the router's bindings, changed in place.
  ControlRebinder(InputBindings configured, InputBindings& live, PrefStore& prefs);

  // The changes an earlier run stored, laid over `in`.
  static void applyStored(InputBindings& in, const PrefStore& prefs);
  // The preference keys of a button's stored key and gamepad control.
  static std::string keyPref(const std::string& button) { return "binding." + button + ".key"; }
  static std::string padPref(const std::string& button) { return "binding." + button + ".pad"; }

  // A control went down: true when it was taken for a rebinding.
  bool capture(const InputRouter::Control& c);

  std::vector<Action> actions() const override;
  void beginRebind(const std::string& button) override;
  void cancelRebind() override;
  const std::string& rebinding() const override { return waiting_; }
  void resetToDefaults() override;
  const std::string& message() const override { return message_; }

  // What the player reads for a control ("Left", "D-pad left", "Stick right").
  static std::string nameOf(const InputRouter::Control& c);

 private:
  // Why `c` cannot become `button`'s, or empty when it can.
  std::string refusal(const std::string& button, const InputRouter::Control& c) const;
  Binding* live(const std::string& button);

  InputBindings configured_;
  InputBindings& live_;
  PrefStore& prefs_;
  std::string waiting_;
  std::string message_;
};

}  // namespace rf
