/*
 * Checks how large plain panels are cut into pieces, so that the flat middle becomes a quad of its
 * own marked kUiSolid, while other quads are copied as they are. Both tests fill a UiBatch, pass
 * its vertices through sliceLargePanels and compare the output with the input, six vertices to a
 * quad.
 */
#include <gtest/gtest.h>

#include "engine/render/UiSlices.hpp"

namespace rf {
namespace {

// Relies on vertices 0 and 2 being opposite corners of the quad.
float area(const UiVertex* q) {
  const Vec2 s = q[2].position - q[0].position;
  return s.x * s.y;
}

TEST(UiSlices, ALargePanelBecomesRoundedBandsAroundAFlatInside) {
  UiBatch batch;
  batch.rect({100, 50, 400, 300}, {0.1f, 0.2f, 0.3f, 0.9f}, 12.0f);
  std::vector<UiVertex> out;
  sliceLargePanels(batch.vertices(), out);
  // Four bands and one inside piece, so 30 vertices in place of the panel's 6.
  ASSERT_EQ(out.size(), 5u * 6u);
  float total = 0;
  int solids = 0;
  for (size_t i = 0; i < out.size(); i += 6) {
    const UiVertex* q = &out[i];
    total += area(q);
    // A piece keeps the size and colour of the whole panel, and its coordinates are measured
    // across the whole too: a corner at x 300 has u = (300 - 100) / 400 = 0.5.
    for (int k = 0; k < 6; ++k) {
      // Texture coordinates still place each pixel within the whole panel.
      EXPECT_NEAR(q[k].uv.x, (q[k].position.x - 100) / 400, 1e-5);
      EXPECT_NEAR(q[k].uv.y, (q[k].position.y - 50) / 300, 1e-5);
      EXPECT_EQ(q[k].size, batch.vertices()[0].size);
      EXPECT_EQ(q[k].color, batch.vertices()[0].color);
    }
    if (q[0].params.x != kUiSolid) continue;
    // With radius 12 and one more pixel for the edge, the inside must lie within x 113 to 487 and
    // y 63 to 337.
    ++solids;
    // The flat inside keeps clear of the rounded corners and their soft edge.
    EXPECT_GE(q[0].position.x, 100 + 12 + 1);
    EXPECT_GE(q[0].position.y, 50 + 12 + 1);
    EXPECT_LE(q[2].position.x, 500 - 12 - 1);
    EXPECT_LE(q[2].position.y, 350 - 12 - 1);
  }
  EXPECT_EQ(solids, 1);
  // A gap between pieces would make the sum smaller than 120000, an overlap would make it larger.
  EXPECT_FLOAT_EQ(total, 400.0f * 300.0f) << "the pieces cover the panel exactly";
}

TEST(UiSlices, OtherQuadsPassThroughUnchanged) {
  UiBatch batch;
  const int star = 2;                            // any sprite past the built-in ones
  batch.rect({0, 0, 40, 40}, Vec4(1.0f), 8.0f);  // small
  // Large enough to be cut, but the fill is worked out over the whole quad, so it has to stay in
  // one piece.
  batch.image({0, 0, 600, 60}, Vec4(1.0f), 0, 6.0f, Image::Fill::Horizontal, 0, 0.5f);  // filled bar
  batch.image({0, 0, 300, 300}, Vec4(1.0f), star, 0.0f, Image::Fill::None, 0, 1);       // sprite
  batch.ring({0, 0, 300, 300}, Vec4(1.0f), 8.0f);                                       // focus ring
  std::vector<UiVertex> out;
  sliceLargePanels(batch.vertices(), out);
  ASSERT_EQ(out.size(), batch.vertices().size());
  for (size_t i = 0; i < out.size(); ++i) {
    EXPECT_EQ(out[i].position, batch.vertices()[i].position);
    EXPECT_EQ(out[i].params, batch.vertices()[i].params);
  }
}

}  // namespace
}  // namespace rf
