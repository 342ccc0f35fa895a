/*
 * Records each graphic's alpha once at the start, then every frame moves the rect and writes those
 * alphas back scaled by age, so the fade never compounds.
 */
#include "game/misc/FlyInMotion.hpp"

#include <algorithm>

#include "engine/core/GameObject.hpp"
#include "engine/core/World.hpp"
#include "engine/ui/Ui.hpp"

namespace rf {

void FlyInMotion::onStarted() {
  age_ = 0.0f;
  std::vector<Graphic*> graphics;
  gameObject().collectInChildren(graphics, true);
  fullAlpha_.clear();
  for (const Graphic* g : graphics) fullAlpha_.push_back(g->color.a);
}

void FlyInMotion::onFrameStep() {
  const float dt = world().deltaTime();
  age_ += dt;
  if (auto* rect = gameObject().get<RectTransform>()) rect->anchoredPosition += drift * dt;
  // With a fadeTime of 2, an age of 0.5 gives 0.75; a fadeTime of zero or less means no fade.
  const float opacity = fadeTime > 0.0f ? std::clamp(1.0f - age_ / fadeTime, 0.0f, 1.0f) : 1.0f;
  std::vector<Graphic*> graphics;
  gameObject().collectInChildren(graphics, true);
  for (size_t i = 0; i < graphics.size() && i < fullAlpha_.size(); ++i)
    graphics[i]->color.a = fullAlpha_[i] * opacity;
}

}  // namespace rf
