#pragma once
#include <vector>

#include "engine/render/TextLayout.hpp"
#include "engine/ui/Ui.hpp"

namespace rf {

struct UiVertex {
  Vec2 position;  // screen pixels, y down
  Vec2 uv;
  Vec4 color;
  Vec4 params;  // kind, sprite, corner radius (text: pixels per baked pixel), outline pixels
  Vec4 size;    // rect w, h, fill mode + 4 * fill origin, fill amount
};

// Quads of one frame's UI in drawing order, six vertices each.
class UiBatch {
 public:
  enum Kind { Rect = 0, Sprite = 1, Glyph = 2, Ring = 3 };
  void clear() { vertices_.clear(); }
  void rect(const ScreenRect& r, Vec4 color, float radius);
  void image(const ScreenRect& r, Vec4 color, int sprite, float radius, Image::Fill fill, int origin,
             float amount);
  void ring(const ScreenRect& r, Vec4 color, float radius);
  void text(const TextBlock& block, Vec4 color, float pixelSize, bool outline);
  const std::vector<UiVertex>& vertices() const { return vertices_; }

 private:
  void quad(const ScreenRect& r, Vec4 uv, Vec4 color, Vec4 params, Vec4 size);
  std::vector<UiVertex> vertices_;
};

}  // namespace rf
