/*
 * Copies both bend sliders, scaled by strength, into the world's render settings on each frame
 * step, with a missing slider counting as no bend.
 */
#include "game/race/RoadBendEffect.hpp"

#include "engine/core/Reflect.hpp"
#include "engine/core/World.hpp"
#include "engine/scene/RenderModel.hpp"
#include "game/race/BendSlider.hpp"

namespace rf {

void RoadBendEffect::onFrameStep() {
  RenderSettings* render = world().service<RenderSettings>();
  if (!render) return;
  render->bendEnabled = true;
  render->bendHorizontal = horizontal ? bendOf(*horizontal, kHorizontalBendRange) * strength : 0.0f;
  render->bendVertical = vertical ? bendOf(*vertical, kVerticalBendRange) * strength : 0.0f;
}

// The settings belong to the world, not to this object, so without this reset the last bend would
// stay in them.
void RoadBendEffect::onDisabled() {
  if (RenderSettings* render = world().service<RenderSettings>()) {
    render->bendEnabled = false;
    render->bendHorizontal = render->bendVertical = 0.0f;
  }
}

void RoadBendEffect::reflect(FieldVisitor& v) {
  reflectRef(v, "horizontal", horizontal);
  reflectRef(v, "vertical", vertical);
  v.field("strength", strength);
}

}  // namespace rf
