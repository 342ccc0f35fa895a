#include "game/race/RatingStars.hpp"

#include "engine/core/Reflect.hpp"

namespace rf {

void RatingStars::onAfterUpdate() {
  const float amount = fill ? fill->fillAmount() : 0.0f;
  const float count = static_cast<float>(stars.size());
  for (size_t i = 0; i < stars.size(); ++i) {
    // Half way into a star's fifth lights it, so 0.6 shows exactly three.
    const bool on = amount * count >= static_cast<float>(i) + 0.5f;
    if (stars[i]) stars[i]->color = on ? lit : unlit;
  }
}

void RatingStars::reflect(FieldVisitor& v) {
  RF_REF(v, fill);
  RF_REFS(v, stars);
}

}  // namespace rf
