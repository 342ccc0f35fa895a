#pragma once
#include <string>
#include <vector>

#include "engine/core/Behaviour.hpp"
#include "engine/core/Ref.hpp"
#include "engine/ui/Ui.hpp"

namespace rf {

// Names the car on show in the garage, with its place in the line-up ("SEDAN  2/6").
class CarNameLabel : public Behaviour {
 public:
  RF_TYPE_NAME(CarNameLabel)
  Ref<Text> label;
  std::vector<std::string> names;  // by car index

  void onFrameStep() override;
};

}  // namespace rf
