#pragma once
#include "engine/core/Behaviour.hpp"
#include "engine/core/Ref.hpp"
#include "engine/ui/Ui.hpp"

namespace rf {

// The road-bending display effect behind `curve_controller`: while active it
// hands the two bend sliders to the renderer, which bends the road ahead.
class RoadBendEffect : public Behaviour {
 public:
  RF_TYPE_NAME(RoadBendEffect)

  Ref<Slider> horizontal, vertical;
  // Renderer bend per unit of slider bend: the world offset at distance d ahead
  // is bend * strength * d^2.
  float strength = 0.00025f;

  void onFrameStep() override;
  void onDisabled() override;
  void reflect(FieldVisitor& v) override;
};

}  // namespace rf
