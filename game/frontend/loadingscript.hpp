#pragma once
#include "engine/core/Behaviour.hpp"
#include "engine/core/Ref.hpp"
#include "engine/ui/Ui.hpp"

namespace rf {

// Fills a loading bar: every physics step adds the step's length, so an empty
// bar fills in 1 s of scaled time (the image keeps the fill within 0..1).
class loadingscript : public Behaviour {
 public:
  RF_TYPE_NAME(loadingscript)
  Ref<Image> loadingslider;

  void onPhysicsStep() override;
  void reflect(FieldVisitor& v) override;
};

}  // namespace rf
