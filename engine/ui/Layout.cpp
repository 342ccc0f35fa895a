/*
 * Turns canvas settings and anchored rects into screen pixels. screenRect asks parentRect for the
 * space to lay out in, which calls screenRect on the nearest parent rect, and so on up to a canvas
 * or the whole screen. Nothing is cached, so each call works through the chain again. The player's
 * scale is one value shared by every canvas.
 */
#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.hpp"
#include "engine/ui/Ui.hpp"

namespace rf {

namespace {

bool positiveFinite(Vec2 v) { return std::isfinite(v.x) && std::isfinite(v.y) && v.x > 0 && v.y > 0; }

// The rect a RectTransform on `o` lays out against, in pixels with y down.
ScreenRect parentRect(const GameObject& o, Vec2 screen) {
  for (const GameObject* p = o.parent(); p; p = p->parent()) {
    // A canvas spans the whole screen whatever its own RectTransform says, so the search stops
    // there.
    if (p->get<Canvas>()) break;
    if (const auto* rt = p->get<RectTransform>()) return rt->screenRect(screen);
  }
  return {0, 0, screen.x, screen.y};
}

}  // namespace

namespace {
float g_userScale = 1.0f;
}

void Canvas::setUserScale(float scale) {
  g_userScale = std::isfinite(scale) ? std::clamp(scale, 0.5f, 2.0f) : 1.0f;
}

float Canvas::userScale() { return g_userScale; }

float Canvas::scaleFor(Vec2 screen) const {
  // A minimised window or a broken reference has no meaningful scale.
  if (!positiveFinite(screen) || !positiveFinite(referenceResolution)) return g_userScale;
  // Blending logarithms makes doubling and halving cancel out: a 2560x360 screen against 1280x720
  // gives 1 and -1, so a match of 0.5 yields scale 1.
  const float w = std::log2(screen.x / referenceResolution.x);
  const float h = std::log2(screen.y / referenceResolution.y);
  float scale = std::exp2(lerp(w, h, matchWidthOrHeight)) * g_userScale;
  // Capped after the player's scale is applied: on a 1280 wide screen a keepOnScreen.x of 1000
  // holds a scale of 2 down to 1.28.
  if (keepOnScreen.x > 0 && std::isfinite(keepOnScreen.x)) scale = std::min(scale, screen.x / keepOnScreen.x);
  if (keepOnScreen.y > 0 && std::isfinite(keepOnScreen.y)) scale = std::min(scale, screen.y / keepOnScreen.y);
  return scale;
}

ScreenRect RectTransform::screenRect(Vec2 screen) const {
  const GameObject& o = gameObject();
  if (o.get<Canvas>()) return {0, 0, screen.x, screen.y};
  const Canvas* canvas = o.getInParents<Canvas>();
  const float scale = canvas ? canvas->scaleFor(screen) : 1.0f;
  const ScreenRect p = parentRect(o, screen);
  const Vec2 parentSize{p.w, p.h};
  const Vec2 size = glm::max((anchorMax - anchorMin) * parentSize + sizeDelta * scale, Vec2(0.0f));
  const Vec2 ref = (anchorMin + (anchorMax - anchorMin) * pivot) * parentSize;
  const Vec2 minUp = ref + anchoredPosition * scale - pivot * size;  // from the parent's bottom-left, y up
  // Flips y: in a 1280x720 parent at the origin, a 100x50 rect with anchors and pivot at 0 and
  // position (10, 20) at scale 1 gets a top of 720 - 20 - 50 = 650.
  return {p.x + minUp.x, p.y + p.h - minUp.y - size.y, size.x, size.y};
}

}  // namespace rf
