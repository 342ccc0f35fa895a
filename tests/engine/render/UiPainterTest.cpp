/*
 * Checks how widgets become vertices, from a button's tint through single image quads to whole
 * painted canvases. The UiBatch tests call image() directly and read back positions, texture
 * coordinates and the shape codes packed into size and params. The Painter tests build widgets
 * under a canvas, paint them into a shared batch and inspect the result. A quad is six vertices
 * throughout, with vertex 0 and vertex 2 at opposite corners, and the index arithmetic in these
 * tests rests on that.
 */
#include <gtest/gtest.h>

#include "engine/render/Renderer.hpp"
#include "engine/render/UiBatch.hpp"
#include "engine/render/UiPainter.hpp"
#include "engine/ui/Sprites.hpp"
#include "engine/ui/UiSystem.hpp"

namespace rf {
namespace {

TEST(ButtonLooks, EachStateShowsDifferently) {
  World world;
  GameObject& o = world.create("b");
  Button& b = o.add<Button>();
  const Vec4 white{1, 1, 1, 1}, base{0.8f, 0.4f, 0.2f, 1};
  EXPECT_EQ(buttonTint(base, b, false), base);
  const Vec4 focused = buttonTint(base, b, true);
  EXPECT_GT(focused.g, base.g);
  b.interactable = false;
  // Focus is passed as true on purpose: a button that cannot be used turns grey and see-through
  // even when it is focused.
  const Vec4 off = buttonTint(base, b, true);
  EXPECT_FLOAT_EQ(off.r, off.g);  // grey
  EXPECT_LT(off.a, 1.0f);
  b.interactable = true;
  UiSystem ui(world);
  UiSystem::press(b);
  // White leaves no room to brighten, so a red below 1 shows that pressing darkens the button even
  // with focus, while alpha stays whole.
  const Vec4 pressed = buttonTint(white, b, true);
  EXPECT_LT(pressed.r, 1.0f);
  EXPECT_EQ(pressed.a, 1.0f);
}

TEST(UiBatch, EmptyOrInvisibleImagesMakeNoQuads) {
  UiBatch b;
  b.image({0, 0, 10, 10}, {1, 1, 1, 1}, 2, 0, Image::Fill::Radial, 0, 0.0f);  // nothing filled
  b.image({0, 0, 10, 10}, {1, 1, 1, 0}, 2, 0, Image::Fill::None, 0, 1.0f);    // transparent
  b.image({0, 0, 0, 10}, {1, 1, 1, 1}, 2, 0, Image::Fill::None, 0, 1.0f);     // no width
  EXPECT_TRUE(b.vertices().empty());
  // The three calls above left the batch empty, so the six vertices counted next all come from
  // this image.
  b.image({0, 0, 10, 10}, {1, 1, 1, 1}, 2, 0, Image::Fill::Radial, 1, 0.5f);
  ASSERT_EQ(b.vertices().size(), 6u);
  // For a radial fill size.z holds 3, plus 4 when the origin is 1, and size.w holds the filled
  // share.
  EXPECT_FLOAT_EQ(b.vertices()[0].size.z, 3 + 4);  // radial, the other way round
  EXPECT_FLOAT_EQ(b.vertices()[0].size.w, 0.5f);
}

// A straight fill draws the part of its image that is filled, with the
// image's own size and texture coordinates, so its shape stays the image's.
TEST(UiBatch, AStraightFillIsTheFilledPartOfItsImage) {
  struct Case {
    Image::Fill fill;
    int origin;
    ScreenRect drawn;
    Vec4 uv;  // u0, v0, u1, v1
  };
  // A quarter of this rect is 25 wide or 10 high. Filling from the right starts at 10 + 100 - 25 =
  // 85 with u from 0.75; filling from the bottom starts at 20 + 40 - 10 = 50 with v from 0.75.
  const ScreenRect r{10, 20, 100, 40};
  const Case cases[] = {
      {Image::Fill::Horizontal, 0, {10, 20, 25, 40}, {0, 0, 0.25f, 1}},
      {Image::Fill::Horizontal, 1, {85, 20, 25, 40}, {0.75f, 0, 1, 1}},
      {Image::Fill::Vertical, 0, {10, 50, 100, 10}, {0, 0.75f, 1, 1}},  // from the bottom
      {Image::Fill::Vertical, 1, {10, 20, 100, 10}, {0, 0, 1, 0.25f}},
  };
  for (const Case& c : cases) {
    UiBatch b;
    b.image(r, {1, 1, 1, 1}, 0, 6, c.fill, c.origin, 0.25f);
    ASSERT_EQ(b.vertices().size(), 6u);
    const UiVertex &first = b.vertices()[0], &opposite = b.vertices()[2];
    SCOPED_TRACE(static_cast<int>(c.fill) * 10 + c.origin);
    EXPECT_FLOAT_EQ(first.position.x, c.drawn.x);
    EXPECT_FLOAT_EQ(first.position.y, c.drawn.y);
    EXPECT_FLOAT_EQ(opposite.position.x, c.drawn.x + c.drawn.w);
    EXPECT_FLOAT_EQ(opposite.position.y, c.drawn.y + c.drawn.h);
    EXPECT_EQ(Vec4(first.uv, opposite.uv), c.uv);
    EXPECT_EQ(Vec2(first.size), Vec2(r.w, r.h)) << "the whole image's size";
    EXPECT_EQ(first.size.z, 0.0f) << "drawn by the plain program";
  }
}

TEST(UiBatch, ARoundSpriteIsARoundedSquareRectUnlessItIsFilledOnALongerRect) {
  struct Case {
    ScreenRect r;
    Image::Fill fill;
    ScreenRect drawn;
    int kind;
  };
  // On a longer rect the disc takes the shorter side and is centred: for 100 by 40 at x 10 it
  // starts at 10 + (100 - 40) / 2 = 40. A horizontal fill keeps the full rect, because the filled
  // part is measured along its whole width.
  const Case cases[] = {
      {{10, 20, 40, 40}, Image::Fill::None, {10, 20, 40, 40}, UiBatch::Rect},
      {{10, 20, 40, 40}, Image::Fill::Radial, {10, 20, 40, 40}, UiBatch::Rect},
      {{10, 20, 100, 40}, Image::Fill::None, {40, 20, 40, 40}, UiBatch::Rect},  // the disc in the middle
      {{10, 20, 40, 100}, Image::Fill::None, {10, 50, 40, 40}, UiBatch::Rect},
      {{10, 20, 100, 40}, Image::Fill::Horizontal, {10, 20, 100, 40}, UiBatch::Sprite},
  };
  for (const Case& c : cases) {
    UiBatch b;
    b.image(c.r, {1, 1, 1, 1}, SpriteSet::kRound, 0, c.fill, 0, 0.5f);
    ASSERT_EQ(b.vertices().size(), 6u);
    const UiVertex& v = b.vertices()[0];
    SCOPED_TRACE(c.r.w * 1000 + c.r.h);
    EXPECT_EQ(static_cast<int>(v.params.x), c.kind);
    EXPECT_FLOAT_EQ(v.position.x, c.drawn.x);
    EXPECT_FLOAT_EQ(v.position.y, c.drawn.y);
    EXPECT_FLOAT_EQ(v.size.x, c.drawn.w);
    EXPECT_FLOAT_EQ(v.size.y, c.drawn.h);
    if (c.kind == UiBatch::Rect) {
      // params.z is the corner radius; half the side or more turns the square into a circle, here
      // at least 20 for a side of 40.
      EXPECT_GE(v.params.z, 0.5f * c.drawn.w) << "fully rounded";
    }
  }
}

// Members are built in the order declared, so world must stay before ui and atlas before painter,
// which are constructed from them. The canvas belongs to the world; the pointer only refers to it.
// The atlas starts unloaded, and a test that needs glyphs loads it itself.
struct Painter : testing::Test {
  World world;
  UiSystem ui{world};
  FontAtlas atlas;
  UiPainter painter{atlas};
  UiBatch batch;
  GameObject* canvas = nullptr;
  void SetUp() override {
    canvas = &world.create("canvas");
    canvas->add<Canvas>();
    canvas->add<RectTransform>();
  }
  GameObject& widget(const char* name) {
    GameObject& o = world.create(name, canvas);
    o.add<RectTransform>().sizeDelta = {200, 40};
    return o;
  }
  // Each paint replaces what the batch held before, so a test can paint again and count from zero.
  void paint(const Button* focused = nullptr) { painter.paint(world, {1280, 720}, focused, 0.0, batch); }
};

TEST_F(Painter, HiddenWidgetsDrawNothing) {
  GameObject& o = widget("panel");
  o.add<Image>();
  paint();
  EXPECT_EQ(batch.vertices().size(), 6u);
  o.setActive(false);
  paint();
  // The quad from the first paint must be gone as well, not merely left without a new one.
  EXPECT_TRUE(batch.vertices().empty());
}

TEST_F(Painter, AFocusedButtonGetsARing) {
  GameObject& o = widget("button");
  o.add<Image>();
  Button& b = o.add<Button>();
  paint();
  const size_t plain = batch.vertices().size();
  paint(&b);
  ASSERT_EQ(batch.vertices().size(), plain + 6);
  // The ring is the last quad added, so it is drawn over the button's own image.
  EXPECT_FLOAT_EQ(batch.vertices().back().params.x, UiBatch::Ring);
}

TEST_F(Painter, SlidersShowTheirValue) {
  Slider& s = widget("slider").add<Slider>();
  s.setValue(0.25f);
  paint();
  // Track, fill and knob; the fill ends where the value is.
  ASSERT_EQ(batch.vertices().size(), 18u);
  const UiVertex& track = batch.vertices()[0];
  // Quads come in the order track, fill, knob. Index 6 + 1 is the fill's second vertex, on its
  // right edge, which should lie 200 * 0.25 = 50 pixels from the track's left edge.
  const UiVertex& fillEnd = batch.vertices()[6 + 1];
  EXPECT_NEAR(fillEnd.position.x - track.position.x, 200 * 0.25f, 0.01f);
}

// Every glyph quad of the batch: x from the first vertex to the third.
std::pair<float, float> glyphSpan(const UiBatch& b) {
  // With no glyph in the batch these come back as they are, lo above hi, and the caller's
  // ASSERT_LT(lo, hi) fails on that.
  float lo = 1e9f, hi = -1e9f;
  for (size_t i = 0; i + 2 < b.vertices().size(); i += 6) {
    // The kind is stored as a float, so half is added before truncating to get the nearest whole
    // number. Stepping by six relies on the batch holding nothing but whole quads.
    if (static_cast<int>(b.vertices()[i].params.x + 0.5f) != UiBatch::Glyph) continue;
    lo = std::min(lo, b.vertices()[i].position.x);
    hi = std::max(hi, b.vertices()[i + 2].position.x);
  }
  return {lo, hi};
}

TEST_F(Painter, AClippedTextStaysInsideItsRectWhateverItsLength) {
  if (!atlas.load(defaultRegularFont(), defaultBoldFont())) GTEST_SKIP() << "DejaVu fonts are not installed";
  GameObject& o = widget("name");  // 200 wide, centred: x 540..740
  Text& t = o.add<Text>();
  t.fontSize = 28.0f;
  t.clip = true;
  // The names run from one that fits easily to thirty wide letters, far more than 200 pixels hold
  // at this font size.
  for (const char* name : {"Ann", "Maximilian-Alexandros", "WWWWWWWWWWWWWWWWWWWWWWWWWWWWWW"}) {
    SCOPED_TRACE(name);
    t.text = name;
    paint();
    const auto [lo, hi] = glyphSpan(batch);
    ASSERT_LT(lo, hi) << "something is drawn";
    // Quads reach past the ink by the atlas's padding, at the size drawn at most 28 px.
    const float pad = FontAtlas::kPadding * 28.0f / FontAtlas::kBakeSize + 0.5f;
    EXPECT_GE(lo, 540.0f - pad);
    EXPECT_LE(hi, 740.0f + pad);
  }
  // Without clipping the layout still cuts a word wider than the rect, at full size.
  t.clip = false;
  // The text is still the thirty letters from the last round of the loop.
  paint();
  const float pad = FontAtlas::kPadding * 28.0f / FontAtlas::kBakeSize + 0.5f;
  EXPECT_LE(glyphSpan(batch).second, 740.0f + pad) << "a word too wide for its rect is cut, not spilled";
}

}  // namespace
}  // namespace rf
