#pragma once

namespace rf {

// Where sprites are baked in the sprite atlas: one square cell per slot (the
// order shapes are first baked in, so the atlas is as tall as the shapes a
// game shows), eight to a row, each with a gutter of distance around the baked
// square so that a sample at the square's edge never reads the cell next to it.
// A shape is baked over its -1..1 square, a pattern over one period.
struct SpriteCell {
  int x = 0, y = 0;   // the cell's first texel, the gutter included
  float originX = 0;  // texel coordinates of the shape's p = (0, 0)
  float originY = 0;
  float texelsPerUnit = 0;  // texels per unit of p
  float tile = 0;           // the pattern's period, 0 for a shape drawn once
};

struct SpriteCells {
  // 128 texels across the square: the largest icon shown (the profile page's
  // avatar, 270 pixels at 1920x1080) gets a texel per two pixels, which keeps
  // its points and corners as sharp as the exact shape at that size.
  static constexpr int kSide = 128;
  static constexpr int kGutter = 4;
  static constexpr int kStride = kSide + 2 * kGutter;
  static constexpr int kColumns = 8;
  // Texels of distance stored on each side of an edge: what lies further is
  // clamped, which only matters for pixels wholly in or out.
  static constexpr float kRange = 8.0f;

  static SpriteCell cellOf(int slot, float tile);
  static int width() { return kColumns * kStride; }
  // The atlas's height for `count` slots (0 .. count - 1).
  static int heightFor(int count);
};

}  // namespace rf
