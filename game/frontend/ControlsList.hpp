#pragma once
#include <string>
#include <vector>

#include "engine/core/Behaviour.hpp"
#include "engine/core/Ref.hpp"
#include "engine/ui/Ui.hpp"

namespace rf {

// The controls page: one row per action with its keys and gamepad controls,
// a button to rebind it, and a line saying what happened. It shows what the
// shell's ControlSettings holds, every frame, and asks it for the changes.
class ControlsList : public Behaviour {
 public:
  RF_TYPE_NAME(ControlsList)
  ControlsList();

  struct Row {
    ObjRef root;
    Ref<Text> label, keys, pad;
    Ref<Button> change;
    Ref<Text> changeLabel;
  };
  std::vector<Row> rows;
  Ref<Text> message;
  ObjRef resetButton;

  void onFrameStep() override;
  void onDisabled() override;
  void rebind(int row);
  void resetToDefaults();

 private:
  std::vector<std::string> shownButtons_;  // the action of each row on show
};

}  // namespace rf
