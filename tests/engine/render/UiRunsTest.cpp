#include <gtest/gtest.h>

#include <random>

#include "engine/render/UiRuns.hpp"
#include "engine/render/UiSlices.hpp"

namespace rf {
namespace {

// Each quad of a batch is told apart by its colour's red channel: its index.
struct Quads {
  UiBatch batch;
  int next = 0;
  void add(UiBatch::Kind kind, ScreenRect r) {
    const Vec4 id{static_cast<float>(next++), 0, 0, 1};
    if (kind == UiBatch::Ring)
      batch.ring(r, id, 4);
    else if (kind == UiBatch::Sprite)
      batch.image(r, id, 3, 0, Image::Fill::None, 0, 1);
    else
      batch.rect(r, id, 4);
  }
};

std::vector<int> idsOf(const std::vector<UiVertex>& v) {
  std::vector<int> ids;
  for (size_t i = 0; i < v.size(); i += 6) ids.push_back(static_cast<int>(v[i].color.r));
  return ids;
}

int runsOf(const std::vector<UiVertex>& v) {
  int runs = 0;
  for (size_t i = 0; i < v.size(); i += 6) runs += i == 0 || uiLookOf(v[i]) != uiLookOf(v[i - 6]);
  return runs;
}

bool overlap(const UiVertex* a, const UiVertex* b) {
  return a[0].position.x < b[2].position.x && b[0].position.x < a[2].position.x &&
         a[0].position.y < b[2].position.y && b[0].position.y < a[2].position.y;
}

TEST(UiRuns, AGridOfButtonsDrawsAsOneRunPerLook) {
  Quads q;
  for (int i = 0; i < 24; ++i) {
    const float x = static_cast<float>(i % 6) * 160, y = static_cast<float>(i / 6) * 110;
    q.add(UiBatch::Rect, {x, y, 144, 96});             // the button
    q.add(UiBatch::Sprite, {x + 110, y + 4, 30, 30});  // its lock mark
    q.add(UiBatch::Ring, {x + 40, y + 30, 60, 40});    // its label's place
  }
  std::vector<UiVertex> out;
  groupByLook(q.batch.vertices(), out);
  EXPECT_EQ(runsOf(q.batch.vertices()), 72);
  EXPECT_EQ(runsOf(out), 3);
  ASSERT_EQ(out.size(), q.batch.vertices().size());
}

TEST(UiRuns, QuadsThatOverlapKeepTheirOrder) {
  Quads q;
  q.add(UiBatch::Rect, {0, 0, 100, 100});    // a panel
  q.add(UiBatch::Ring, {10, 10, 50, 50});    // on it
  q.add(UiBatch::Rect, {40, 40, 100, 100});  // over the ring: may not join the first panel
  q.add(UiBatch::Ring, {300, 0, 20, 20});    // alone: joins the first ring
  std::vector<UiVertex> out;
  groupByLook(q.batch.vertices(), out);
  EXPECT_EQ(idsOf(out), (std::vector<int>{0, 1, 3, 2}));

  // Quads that only touch share no pixel.
  Quads touching;
  touching.add(UiBatch::Rect, {0, 0, 50, 50});
  touching.add(UiBatch::Ring, {50, 0, 50, 50});
  touching.add(UiBatch::Rect, {100, 0, 50, 50});
  groupByLook(touching.batch.vertices(), out);
  EXPECT_EQ(idsOf(out), (std::vector<int>{0, 2, 1}));
}

TEST(UiRuns, OnlyFlatInsidesAtFullAlphaAreDrawnUnblended) {
  UiBatch batch;
  batch.rect({0, 0, 400, 300}, {0.1f, 0.2f, 0.3f, 1.0f}, 12);     // opaque panel
  batch.rect({500, 0, 400, 300}, {0.1f, 0.2f, 0.3f, 0.95f}, 12);  // see-through panel
  batch.rect({0, 400, 100, 40}, {1, 1, 1, 1}, 12);                // too small to have a flat inside
  std::vector<UiVertex> sliced, out;
  sliceLargePanels(batch.vertices(), sliced);
  groupByLook(sliced, out);
  std::vector<bool> opaque;
  for (size_t i = 0; i < out.size(); i += 6) {
    if (i == 0 || uiOpaque(out[i]) != uiOpaque(out[i - 6]) || uiLookOf(out[i]) != uiLookOf(out[i - 6]))
      opaque.push_back(uiOpaque(out[i]));
  }
  // Rounded bands of all three, the opaque inside, the see-through inside.
  EXPECT_EQ(opaque, (std::vector<bool>{false, true, false}));
}

TEST(UiRuns, AnyPageKeepsEveryQuadOnceAndEveryOverlapInOrder) {
  std::mt19937 random(7);
  std::uniform_real_distribution<float> at(0, 1200), size(4, 300);
  const UiBatch::Kind kinds[] = {UiBatch::Rect, UiBatch::Sprite, UiBatch::Ring};
  for (int page = 0; page < 20; ++page) {
    Quads q;
    for (int i = 0; i < 150; ++i)
      q.add(kinds[random() % 3], {at(random), at(random), size(random), size(random)});
    std::vector<UiVertex> out;
    groupByLook(q.batch.vertices(), out);
    ASSERT_EQ(out.size(), q.batch.vertices().size());
    const std::vector<int> ids = idsOf(out);
    std::vector<int> where(ids.size());
    for (size_t i = 0; i < ids.size(); ++i) where[static_cast<size_t>(ids[i])] = static_cast<int>(i);
    const std::vector<UiVertex>& in = q.batch.vertices();
    for (size_t a = 0; a < ids.size(); ++a)
      for (size_t b = a + 1; b < ids.size(); ++b)
        if (overlap(&in[a * 6], &in[b * 6])) {
          ASSERT_LT(where[a], where[b]) << "page " << page;
        }
    EXPECT_LE(runsOf(out), runsOf(in));
  }
}

}  // namespace
}  // namespace rf
