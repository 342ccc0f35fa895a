#pragma once
#include <string>

#include "engine/core/Behaviour.hpp"
#include "engine/core/Ref.hpp"
#include "engine/ui/Ui.hpp"

namespace rf {

// Scrolls a level grid to the player's progress when it is shown: the value
// stored under the key `levelstype` ("levelstime" or "levelsfuel") times 0.038.
class scrollbarmoving : public Behaviour {
 public:
  RF_TYPE_NAME(scrollbarmoving)
  static constexpr float kPerLevel = 0.038f;  // of the scroll range; 27 or more levels reads as the end

  Ref<Scrollbar> ChangingSB;
  std::string levelstype;

  void onEnabled() override;
  void reflect(FieldVisitor& v) override;
};

}  // namespace rf
