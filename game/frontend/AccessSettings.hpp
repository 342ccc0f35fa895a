#pragma once
#include "engine/core/Behaviour.hpp"
#include "engine/core/Ref.hpp"
#include "engine/ui/Ui.hpp"

namespace rf {

// The settings page's comfort rows: gamepad rumble, reduced camera motion and
// the colour-blind-safe look, each stored at once and kept; and the way back to
// the privacy choice made on first launch.
class AccessSettings : public Behaviour {
 public:
  RF_TYPE_NAME(AccessSettings)
  AccessSettings();

  // The value labels of the rows, and the line that answers the privacy button.
  Ref<Text> rumbleText, motionText, colourText, privacyMessage;

  void onStarted() override;
  void onEnabled() override;
  void toggleRumble();
  void toggleReduceMotion();
  void toggleColourBlind();
  // Shows the consent form again, whatever was chosen before.
  void privacyOptions();
  void refresh();
};

}  // namespace rf
