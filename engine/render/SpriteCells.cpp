#include "engine/render/SpriteCells.hpp"

#include <algorithm>

namespace rf {

SpriteCell SpriteCells::cellOf(int slot, float tile) {
  SpriteCell c;
  slot = std::max(slot, 0);
  c.x = slot % kColumns * kStride;
  c.y = slot / kColumns * kStride;
  c.tile = tile > 0.0f ? tile : 0.0f;
  // The square -1..1, or one period from 0, spans the cell inside its gutter.
  c.texelsPerUnit = c.tile > 0.0f ? kSide / c.tile : kSide / 2.0f;
  const float inset = c.tile > 0.0f ? kGutter : kGutter + kSide / 2.0f;
  c.originX = static_cast<float>(c.x) + inset;
  c.originY = static_cast<float>(c.y) + inset;
  return c;
}

int SpriteCells::heightFor(int count) { return std::max(1, (count + kColumns - 1) / kColumns) * kStride; }

}  // namespace rf
