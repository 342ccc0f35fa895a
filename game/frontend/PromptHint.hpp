#pragma once
#include <cstdint>
#include <string>

#include "engine/core/Behaviour.hpp"
#include "engine/core/Ref.hpp"
#include "engine/ui/Ui.hpp"

namespace rf {

// A page's line of hints in the words of the device the player last used:
// `keys` while on the keyboard and mouse (and in a run without a window),
// `pad` once a gamepad was used.
class PromptHint : public Behaviour {
 public:
  RF_TYPE_NAME(PromptHint)
  Ref<Text> text;
  std::string keys, pad;

  void onEnabled() override { shownVersion_ = 0; }
  void onAfterUpdate() override;

 private:
  uint32_t shownVersion_ = 0;
};

}  // namespace rf
