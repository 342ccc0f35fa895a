#include "engine/render/UiBatch.hpp"

#include <algorithm>
#include <cmath>

#include "engine/ui/Sprites.hpp"

namespace rf {

void UiBatch::quad(const ScreenRect& r, Vec4 uv, Vec4 color, Vec4 params, Vec4 size) {
  const Vec2 p0{r.x, r.y}, p1{r.x + r.w, r.y + r.h};
  const UiVertex a{{p0.x, p0.y}, {uv.x, uv.y}, color, params, size};
  const UiVertex b{{p1.x, p0.y}, {uv.z, uv.y}, color, params, size};
  const UiVertex c{{p1.x, p1.y}, {uv.z, uv.w}, color, params, size};
  const UiVertex d{{p0.x, p1.y}, {uv.x, uv.w}, color, params, size};
  vertices_.insert(vertices_.end(), {a, b, c, a, c, d});
}

void UiBatch::rect(const ScreenRect& r, Vec4 color, float radius) {
  if (r.w <= 0 || r.h <= 0 || color.a <= 0) return;
  quad(r, {0, 0, 1, 1}, color, {Rect, 0, radius, 0}, {r.w, r.h, 0, 1});
}

void UiBatch::image(const ScreenRect& r, Vec4 color, int sprite, float radius, Image::Fill fill, int origin,
                    float amount) {
  if (r.w <= 0 || r.h <= 0 || color.a <= 0) return;
  if (fill != Image::Fill::None && amount <= 0) return;
  const float mode = static_cast<float>(fill) + 4.0f * (origin != 0 ? 1.0f : 0.0f);
  // A round sprite on a square is a fully rounded rect, which is cheaper to draw.
  const bool circle = sprite == SpriteSet::kRound && std::fabs(r.w - r.h) < 0.5f;
  if (circle) sprite = SpriteSet::kRect, radius = r.w;
  const float kind = sprite > 0 ? Sprite : Rect;
  quad(r, {0, 0, 1, 1}, color, {kind, static_cast<float>(std::max(sprite, 0)), radius, 0},
       {r.w, r.h, mode, amount});
}

void UiBatch::ring(const ScreenRect& r, Vec4 color, float radius) {
  if (r.w <= 0 || r.h <= 0) return;
  quad(r, {0, 0, 1, 1}, color, {Ring, 0, radius, 0}, {r.w, r.h, 0, 1});
}

void UiBatch::text(const TextBlock& block, Vec4 color, float pixelSize, bool outline) {
  if (color.a <= 0) return;
  const float ratio = pixelSize / FontAtlas::kBakeSize;
  // The outline is limited by the distance the atlas stores around each glyph.
  const float outlinePx =
      outline ? std::min(std::max(1.0f, pixelSize * 0.07f), FontAtlas::kPadding * ratio - 0.5f) : 0;
  for (const PlacedGlyph& g : block.glyphs)
    quad({g.x0, g.y0, g.x1 - g.x0, g.y1 - g.y0}, {g.u0, g.v0, g.u1, g.v1}, color,
         {Glyph, 0, ratio, outlinePx}, {g.x1 - g.x0, g.y1 - g.y0, 0, 1});
}

}  // namespace rf
