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
  // A round sprite is a fully rounded square rect, which is cheaper to draw and
  // needs no program of its own; one on a longer rect is the disc in its middle.
  // A filled one keeps its quad: the fill is measured across the whole image.
  ScreenRect at = r;
  const bool square = std::fabs(r.w - r.h) < 0.5f;
  if (sprite == SpriteSet::kRound && (square || fill == Image::Fill::None)) {
    const float side = std::min(r.w, r.h);
    at = {r.x + (r.w - side) * 0.5f, r.y + (r.h - side) * 0.5f, side, side};
    sprite = SpriteSet::kRect, radius = side;
  }
  const float kind = sprite > 0 ? Sprite : Rect;
  const Vec4 params{kind, static_cast<float>(std::max(sprite, 0)), radius, 0};
  if (fill == Image::Fill::Horizontal || fill == Image::Fill::Vertical) {
    // A straight fill is the image's quad cut short, its texture coordinates
    // cut to match: drawn by the plain program, no pixel spends time on it.
    Vec4 uv{0, 0, 1, 1};
    const float a = std::min(amount, 1.0f);
    if (fill == Image::Fill::Horizontal && origin == 0) uv.z = a;  // from the left
    if (fill == Image::Fill::Horizontal && origin != 0) uv.x = 1.0f - a;
    if (fill == Image::Fill::Vertical && origin == 0) uv.y = 1.0f - a;  // from the bottom
    if (fill == Image::Fill::Vertical && origin != 0) uv.w = a;
    const ScreenRect cut{at.x + uv.x * at.w, at.y + uv.y * at.h, (uv.z - uv.x) * at.w, (uv.w - uv.y) * at.h};
    quad(cut, uv, color, params, {at.w, at.h, 0, 1});
    return;
  }
  quad(at, {0, 0, 1, 1}, color, params, {at.w, at.h, mode, amount});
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
