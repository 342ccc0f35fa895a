#include "engine/render/WarmUp.hpp"

#include <algorithm>
#include <set>

#include "engine/render/UiSlices.hpp"
#include "engine/scene/RenderModel.hpp"
#include "engine/ui/Sprites.hpp"

namespace rf {

std::vector<WarmItem> sceneWarmItems(int patterns) {
  // Soft spots only ever blend; of the others, plain
  // surfaces fade or show through (glass, marks, pools) and patterned ones
  // stay opaque. A rarer pair is built when first drawn: each prepared
  // program keeps some of the driver's memory.
  std::vector<WarmItem> out;
  const int blob = static_cast<int>(Pattern::Blob);
  for (int p = 0; p < patterns; ++p)
    if (p != blob) out.push_back({WarmItem::Kind::ScenePattern, p, false});
  out.push_back({WarmItem::Kind::ScenePattern, static_cast<int>(Pattern::None), true});
  out.push_back({WarmItem::Kind::ScenePattern, blob, true});
  out.push_back({WarmItem::Kind::Particles});
  return out;
}

std::vector<WarmItem> uiWarmItems(const World& world, const SpriteSet& sprites) {
  constexpr int kFilled = 32;
  std::set<int> looks = {UiBatch::Glyph * 64, UiBatch::Rect * 64, kUiSolid * 64};
  for (const auto& o : world.objects()) {
    if (o->isDestroyed()) continue;
    for (const Image* img : o->getAll<Image>()) {
      // Straight fills cut the quad short (UiBatch::image): only a radial one needs its program.
      const int filled = img->fill == Image::Fill::Radial ? kFilled : 0;
      const int sprite = sprites.idOf(img->sprite);
      // A round sprite is drawn as a rounded rect; only a filled one on a
      // longer rect needs its own program.
      const bool round = sprite == SpriteSet::kRound;
      if (sprite <= 0 || round) looks.insert(UiBatch::Rect * 64 + filled);
      if (sprite > 0 && (!round || img->fill != Image::Fill::None))
        looks.insert(UiBatch::Sprite * 64 + filled + sprite);
    }
  }
  std::vector<WarmItem> out;
  for (int look : looks) out.push_back({WarmItem::Kind::UiLook, look});
  return out;
}

bool coversScreen(const std::vector<UiVertex>& quads, Vec2 screen) {
  for (size_t i = 0; i + 6 <= quads.size(); i += 6) {
    const UiVertex& v = quads[i];
    const int kind = static_cast<int>(v.params.x + 0.5f);
    if (kind != UiBatch::Rect || v.color.a < 0.999f || v.size.z != 0.0f || v.params.z > 0.5f) continue;
    Vec2 lo = v.position, hi = v.position;
    for (size_t k = i + 1; k < i + 6; ++k) {
      lo = glm::min(lo, quads[k].position);
      hi = glm::max(hi, quads[k].position);
    }
    if (lo.x <= 0.5f && lo.y <= 0.5f && hi.x >= screen.x - 0.5f && hi.y >= screen.y - 0.5f) return true;
  }
  return false;
}

}  // namespace rf
