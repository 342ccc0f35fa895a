#pragma once
#include <vector>

#include "engine/core/Behaviour.hpp"
#include "engine/core/Ref.hpp"
#include "engine/ui/Ui.hpp"

namespace rf {

// Shows the rating page's star fill (`GameManagerGP.rateusStars`, one fifth per
// star) as a row of separate stars: a star lights once the fill reaches it.
// Display only; it runs every frame, so the row is right on a stopped page too.
class RatingStars : public Behaviour {
 public:
  RF_TYPE_NAME(RatingStars)

  Ref<Image> fill;                // the image whose fill amount is the rating
  std::vector<Ref<Image>> stars;  // left to right
  Vec4 lit{1.0f, 0.8f, 0.2f, 1.0f};
  Vec4 unlit{0.32f, 0.34f, 0.4f, 1.0f};

  void onAfterUpdate() override;
  void reflect(FieldVisitor& v) override;
};

}  // namespace rf
