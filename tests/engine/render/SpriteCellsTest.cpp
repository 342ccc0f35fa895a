// Where each slot of the sprite atlas lies.
#include <gtest/gtest.h>

#include "engine/render/SpriteCells.hpp"
#include "engine/ui/Sprites.hpp"

namespace rf {
namespace {

constexpr int kSide = SpriteCells::kSide, kGutter = SpriteCells::kGutter, kStride = SpriteCells::kStride;

TEST(SpriteCells, EverySlotHasACellOfItsOwnInsideTheAtlas) {
  const int height = SpriteCells::heightFor(SpriteSet::kMaxSprites);
  for (int a = 0; a < SpriteSet::kMaxSprites; ++a) {
    const SpriteCell c = SpriteCells::cellOf(a, 0.0f);
    EXPECT_GE(c.x, 0) << a;
    EXPECT_GE(c.y, 0) << a;
    EXPECT_LE(c.x + kStride, SpriteCells::width()) << a;
    EXPECT_LE(c.y + kStride, height) << a;
    for (int b = 0; b < a; ++b) {
      const SpriteCell o = SpriteCells::cellOf(b, 0.0f);
      const bool apart =
          c.x >= o.x + kStride || o.x >= c.x + kStride || c.y >= o.y + kStride || o.y >= c.y + kStride;
      EXPECT_TRUE(apart) << "cells " << a << " and " << b << " overlap";
    }
  }
}

// The baked square (or a pattern's one period) fills the cell inside its gutter,
// so a sample at its edge reads only its own cell.
TEST(SpriteCells, TheShapesSquareOrThePatternsPeriodSpansTheCellInsideItsGutter) {
  struct Case {
    int slot;
    float tile;
    float from, to;  // the p the cell's inner edges stand for
  };
  const Case cases[] = {{0, 0.0f, -1.0f, 1.0f},
                        {9, 0.0f, -1.0f, 1.0f},
                        {31, 0.0f, -1.0f, 1.0f},
                        {17, 1.0f / 0.9f, 0.0f, 1.0f / 0.9f},
                        {3, 4.0f, 0.0f, 4.0f}};
  for (const Case& k : cases) {
    const SpriteCell c = SpriteCells::cellOf(k.slot, k.tile);
    const auto texelX = [&](float p) { return c.originX + p * c.texelsPerUnit; };
    const auto texelY = [&](float p) { return c.originY + p * c.texelsPerUnit; };
    EXPECT_NEAR(texelX(k.from), c.x + kGutter, 1e-3f) << k.slot;
    EXPECT_NEAR(texelX(k.to), c.x + kGutter + kSide, 1e-3f) << k.slot;
    EXPECT_NEAR(texelY(k.from), c.y + kGutter, 1e-3f) << k.slot;
    EXPECT_NEAR(texelY(k.to), c.y + kGutter + kSide, 1e-3f) << k.slot;
    EXPECT_EQ(c.tile, k.tile) << k.slot;
  }
  EXPECT_EQ(SpriteCells::cellOf(-3, -1.0f).tile, 0.0f) << "no negative period";
}

TEST(SpriteCells, TheAtlasIsAsTallAsTheRowsItsSlotsFill) {
  const int perRow = SpriteCells::kColumns;
  const std::pair<int, int> cases[] = {
      {0, 1}, {1, 1}, {perRow, 1}, {perRow + 1, 2}, {SpriteSet::kMaxSprites, 4}};
  for (const auto& [count, rows] : cases) EXPECT_EQ(SpriteCells::heightFor(count), rows * kStride) << count;
  // The last slot lies inside the atlas made for that many.
  for (int count = 1; count <= SpriteSet::kMaxSprites; ++count)
    EXPECT_LE(SpriteCells::cellOf(count - 1, 0.0f).y + kStride, SpriteCells::heightFor(count)) << count;
}

}  // namespace
}  // namespace rf
