#include <gtest/gtest.h>

#include <random>

#include "engine/render/UiRuns.hpp"
#include "engine/render/UiSlices.hpp"

namespace rf {
namespace {

// Three looks, each its own program: a panel, a sprite and a sprite filled
// round a clock face.
enum class Look { Panel, Lock, Badge };

// Each quad of a batch is told apart by its colour's red channel: its index.
struct Quads {
  UiBatch batch;
  int next = 0;
  void add(Look look, ScreenRect r) {
    const Vec4 id{static_cast<float>(next++), 0, 0, 1};
    if (look == Look::Panel)
      batch.rect(r, id, 4);
    else
      batch.image(r, id, look == Look::Lock ? 3 : 5, 0,
                  look == Look::Lock ? Image::Fill::None : Image::Fill::Radial, 0, 0.5f);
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
    q.add(Look::Panel, {x, y, 144, 96});           // the button
    q.add(Look::Lock, {x + 110, y + 4, 30, 30});   // its lock mark
    q.add(Look::Badge, {x + 40, y + 30, 60, 40});  // its badge
  }
  std::vector<UiVertex> out;
  groupByLook(q.batch.vertices(), out);
  EXPECT_EQ(runsOf(q.batch.vertices()), 72);
  EXPECT_EQ(runsOf(out), 3);
  ASSERT_EQ(out.size(), q.batch.vertices().size());
}

TEST(UiRuns, QuadsThatOverlapKeepTheirOrder) {
  Quads q;
  q.add(Look::Panel, {0, 0, 100, 100});    // a panel
  q.add(Look::Badge, {10, 10, 50, 50});    // on it
  q.add(Look::Panel, {40, 40, 100, 100});  // over the badge: may not join the first panel
  q.add(Look::Badge, {300, 0, 20, 20});    // alone: joins the first badge
  std::vector<UiVertex> out;
  groupByLook(q.batch.vertices(), out);
  EXPECT_EQ(idsOf(out), (std::vector<int>{0, 1, 3, 2}));

  // Quads that only touch share no pixel.
  Quads touching;
  touching.add(Look::Panel, {0, 0, 50, 50});
  touching.add(Look::Badge, {50, 0, 50, 50});
  touching.add(Look::Panel, {100, 0, 50, 50});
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

// A focus ring is drawn by the rect's program, so it joins a panel's run.
TEST(UiRuns, FocusRingsShareThePanelsLook) {
  UiBatch batch;
  batch.rect({0, 0, 100, 100}, {1, 1, 1, 0.5f}, 4);
  batch.ring({200, 0, 100, 100}, {1, 1, 1, 1}, 4);
  ASSERT_EQ(batch.vertices().size(), 12u);
  EXPECT_EQ(uiLookOf(batch.vertices()[6]), uiLookOf(batch.vertices()[0]));
}

// Every sprite shape is read from one atlas: a row of different icons is one run.
TEST(UiRuns, DifferentSpritesShareOneLook) {
  UiBatch batch;
  for (int sprite = 2; sprite < 12; ++sprite)
    batch.image({sprite * 40.0f, 0, 32, 32}, {1, 1, 1, 1}, sprite, 0, Image::Fill::None, 0, 1);
  std::vector<UiVertex> out;
  groupByLook(batch.vertices(), out);
  EXPECT_EQ(runsOf(out), 1);
  EXPECT_EQ(uiLookOf(out[0]), UiBatch::Sprite * 64);
}

TEST(UiRuns, AnyPageKeepsEveryQuadOnceAndEveryOverlapInOrder) {
  std::mt19937 random(7);
  std::uniform_real_distribution<float> at(0, 1200), size(4, 300);
  const Look looks[] = {Look::Panel, Look::Lock, Look::Badge};
  for (int page = 0; page < 20; ++page) {
    Quads q;
    for (int i = 0; i < 150; ++i)
      q.add(looks[random() % 3], {at(random), at(random), size(random), size(random)});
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
