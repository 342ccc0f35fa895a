/*
 * Checks which quads count as a cover of the whole screen and which looks are listed for warming
 * up a world's UI. The cover test draws each candidate through a UiBatch and hands the finished
 * vertices to coversScreen. The other two build a World with Image objects and a SpriteSet, gather
 * the values from uiWarmItems into a set, so that order and repeats do not count, and compare it
 * with the looks expected.
 */
#include <gtest/gtest.h>

#include <set>

#include "engine/render/UiSlices.hpp"
#include "engine/render/WarmUp.hpp"
#include "engine/ui/Sprites.hpp"

namespace rf {
namespace {

constexpr Vec2 kScreen{1280, 720};

struct CoverCase {
  const char* what;
  ScreenRect rect;
  Vec4 color;
  float radius;
  Image::Fill fill;
  bool covers;
};

TEST(WarmUp, OnlyAnOpaqueSquareRectOverTheWholeScreenIsACover) {
  const ScreenRect whole{0, 0, kScreen.x, kScreen.y};
  const Vec4 opaque{0.1f, 0.1f, 0.1f, 1.0f};
  const std::vector<CoverCase> cases = {
      {"an opaque full-screen rect", whole, opaque, 0.0f, Image::Fill::None, true},
      {"larger than the screen",
       {-10, -10, kScreen.x + 20, kScreen.y + 20},
       opaque,
       0.0f,
       Image::Fill::None,
       true},
      {"see-through", whole, {0.1f, 0.1f, 0.1f, 0.6f}, 0.0f, Image::Fill::None, false},
      {"rounded corners show the scene", whole, opaque, 12.0f, Image::Fill::None, false},
      {"a filling bar", whole, opaque, 0.0f, Image::Fill::Horizontal, false},
      {"a pixel short", {0, 0, kScreen.x - 1, kScreen.y}, opaque, 0.0f, Image::Fill::None, false},
  };
  for (const CoverCase& c : cases) {
    UiBatch batch;
    // With this drawn first the candidate is the second quad, so a check that read just the first
    // quad would miss the real covers.
    batch.rect({10, 10, 100, 40}, opaque, 0.0f);  // a small panel first
    batch.image(c.rect, c.color, 0, c.radius, c.fill, 0, 0.5f);
    EXPECT_EQ(coversScreen(batch.vertices(), kScreen), c.covers) << c.what;
  }
  EXPECT_FALSE(coversScreen({}, kScreen)) << "no UI";
}

TEST(WarmUp, TheLooksToPrepareAreThoseOfTheWorldsImagesShownOrHidden) {
  World world;
  SpriteSet sprites;
  const int star = sprites.add("star", "return vec2(sdStar(p, 0.9, 0.5), 1.0);");
  sprites.add("unused", "return vec2(sdCircle(p, 0.5), 1.0);");
  GameObject& page = world.create("page");
  page.add<Image>().sprite = "star";
  // A hidden page still has to bring its star into the list, while "unused", which no Image names,
  // must stay out of it.
  page.setActive(false);
  std::set<int> looks;
  for (const WarmItem& item : uiWarmItems(world, sprites)) looks.insert(item.value);
  const std::set<int> expected = {UiBatch::Rect * 64, UiBatch::Sprite * 64 + star, UiBatch::Glyph * 64,
                                  kUiSolid * 64};
  EXPECT_EQ(looks, expected);
}

TEST(WarmUp, OnlyRadialFillsAndLongerRoundImagesNeedALookOfTheirOwn) {
  SpriteSet sprites;
  const int star = sprites.add("star", "return vec2(sdStar(p, 0.9, 0.5), 1.0);");
  // A value is the program times 64, plus 32 for a radial fill, plus the sprite's index. The parts
  // stay apart only while the index is below 32.
  const int rect = UiBatch::Rect * 64, sprite = UiBatch::Sprite * 64, filled = 32, round = SpriteSet::kRound;
  struct Case {
    const char* sprite;
    Image::Fill fill;
    std::set<int> extra;  // besides texts, plain rects and panels
  };
  const Case cases[] = {
      {"star", Image::Fill::None, {sprite + star}},
      {"star", Image::Fill::Vertical, {sprite + star}},  // a straight fill cuts the quad short
      {"star", Image::Fill::Radial, {sprite + filled + star}},
      {"", Image::Fill::Horizontal, {}},
      {"", Image::Fill::Radial, {rect + filled}},
      {"round", Image::Fill::None, {}},  // drawn as a rounded rect
      {"round", Image::Fill::Horizontal, {sprite + round}},
      {"round", Image::Fill::Radial, {rect + filled, sprite + filled + round}},
  };
  for (const Case& c : cases) {
    // A fresh world for each case keeps one image's looks out of the next, while the shared sprite
    // set lets star keep its index.
    World world;
    Image& img = world.create("image").add<Image>();
    img.sprite = c.sprite;
    img.fill = c.fill;
    std::set<int> looks;
    for (const WarmItem& item : uiWarmItems(world, sprites)) looks.insert(item.value);
    // These three are expected whatever the image is, so an empty extra means that the image needs
    // nothing beyond them.
    std::set<int> expected = {rect, UiBatch::Glyph * 64, kUiSolid * 64};
    expected.insert(c.extra.begin(), c.extra.end());
    EXPECT_EQ(looks, expected) << c.sprite << " fill " << static_cast<int>(c.fill);
  }
}

}  // namespace
}  // namespace rf
