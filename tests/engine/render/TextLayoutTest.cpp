/*
 * Checks text layout from font file to placed glyphs: alignment, scaling, wrapping, cutting, glyph
 * baking and UTF-8 decoding. The Layout tests share a fixture that loads one atlas from the
 * installed fonts and hands it to layoutText, then judge the returned block by its glyph quads,
 * width and height. The font file and decoder tests stand apart from the fixture, so they run
 * their first checks even on a machine without those fonts.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <string>
#include <thread>

#include "engine/render/Renderer.hpp"
#include "engine/render/TextLayout.hpp"

namespace rf {
namespace {

struct Layout : testing::Test {
  FontAtlas atlas;
  void SetUp() override {
    // A skip raised in SetUp also keeps the test body from running, so no test lays out text with
    // an unloaded atlas.
    if (!atlas.load(defaultRegularFont(), defaultBoldFont()))
      GTEST_SKIP() << "DejaVu fonts are not installed";
  }
  struct Box {
    // The box starts inside out, so the first glyph sets all four sides. A block without glyphs
    // leaves it that way, with x0 greater than x1.
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
  };
  static Box inkOf(const TextBlock& b) {
    Box box;
    for (const PlacedGlyph& g : b.glyphs) {
      box.x0 = std::min(box.x0, g.x0);
      box.y0 = std::min(box.y0, g.y0);
      box.x1 = std::max(box.x1, g.x1);
      box.y1 = std::max(box.y1, g.y1);
    }
    return box;
  }
};

TEST_F(Layout, NineAlignmentsPlaceTheTextInTheRect) {
  using A = Text::Align;
  const ScreenRect r{100, 50, 600, 300};
  struct Case {
    A align;
    int column;  // 0 left, 1 centre, 2 right
    int row;     // 0 top, 1 middle, 2 bottom
  };
  const Case cases[] = {{A::TopLeft, 0, 0},    {A::Top, 1, 0},    {A::TopRight, 2, 0},
                        {A::Left, 0, 1},       {A::Center, 1, 1}, {A::Right, 2, 1},
                        {A::BottomLeft, 0, 2}, {A::Bottom, 1, 2}, {A::BottomRight, 2, 2}};
  for (const Case& c : cases) {
    TextStyle st;
    st.pixelSize = 40;
    st.align = c.align;
    const TextBlock b = layoutText(atlas, "Hello", st, r);
    const Box ink = inkOf(b);
    const float slack = 12;  // the distance padding around each glyph
    // Centres are compared with the rect's own: for this rect x 100 + 600 / 2 = 400 and y 50 + 300
    // / 2 = 200.
    const float mid = (ink.x0 + ink.x1) / 2, midY = (ink.y0 + ink.y1) / 2;
    SCOPED_TRACE(static_cast<int>(c.align));
    if (c.column == 0) {
      EXPECT_NEAR(ink.x0, r.x, slack);
    }
    if (c.column == 1) {
      EXPECT_NEAR(mid, r.x + r.w / 2, slack);
    }
    if (c.column == 2) {
      EXPECT_NEAR(ink.x1, r.x + r.w, slack);
    }
    if (c.row == 0) {
      // Top and bottom get 10 pixels more than the sides, since a line's height need not match the
      // ink of the letters in it.
      EXPECT_NEAR(ink.y0, r.y, slack + 10);
    }
    if (c.row == 1) {
      EXPECT_NEAR(midY, r.y + r.h / 2, slack);
    }
    if (c.row == 2) {
      EXPECT_NEAR(ink.y1, r.y + r.h, slack + 10);
    }
  }
}

TEST_F(Layout, TextScalesWithThePixelSize) {
  TextStyle small, big;
  small.pixelSize = 20;
  big.pixelSize = 60;
  // The rect is wide enough that neither size wraps or gets cut; otherwise the widths would not
  // keep the 60 / 20 = 3 ratio.
  const ScreenRect r{0, 0, 2000, 200};
  const float w1 = layoutText(atlas, "Coins 340", small, r).width;
  const float w3 = layoutText(atlas, "Coins 340", big, r).width;
  EXPECT_NEAR(w3 / w1, 3.0f, 0.01f);
}

TEST_F(Layout, LongLinesWrapAtSpacesAndNewlinesBreak) {
  TextStyle st;
  st.pixelSize = 30;
  st.align = Text::Align::TopLeft;
  const ScreenRect narrow{0, 0, 200, 400};
  const TextBlock one = layoutText(atlas, "Fuel", st, narrow);
  const TextBlock wrapped = layoutText(atlas, "watch a video for more fuel now", st, narrow);
  EXPECT_LE(wrapped.width, narrow.w);
  // One short word gives the height of a single line, so this asks for at least three lines
  // without fixing where the breaks fall.
  EXPECT_GE(wrapped.height, 3 * one.height);
  // At 1000 wide both words would fit side by side, so the second line can come from the newline
  // alone.
  const TextBlock lines = layoutText(atlas, "one\ntwo", st, {0, 0, 1000, 400});
  EXPECT_NEAR(lines.height, 2 * one.height, 0.01f);
  st.wrap = false;
  EXPECT_GT(layoutText(atlas, "watch a video for more fuel now", st, narrow).width, narrow.w);
}

// A name of 10,000 letters has no space to wrap at: it is cut to the rect and
// ends in dots, on one line, and a short word is left as it is.
TEST_F(Layout, AWordWiderThanTheRectIsCutWithDots) {
  TextStyle st;
  st.align = Text::Align::TopLeft;
  const ScreenRect r{0, 0, 300, 400};
  const TextBlock one = layoutText(atlas, "W", st, r);
  const TextBlock name = layoutText(atlas, "Hi\n" + std::string(10000, 'W') + " ok", st, r);
  EXPECT_LE(name.width, r.w);
  // The three lines are "Hi", the cut run of letters, and "ok", which moves to a line of its own
  // because the cut word has used up the width.
  EXPECT_NEAR(name.height, 3 * one.height, 0.01f);
  // The bound shows that the cut letters are dropped from the block and not just placed outside
  // the rect.
  EXPECT_LT(name.glyphs.size(), 60u);
  const TextBlock shortWord = layoutText(atlas, "Fuel", st, r);
  EXPECT_EQ(shortWord.glyphs.size(), 4u);
}

TEST_F(Layout, SpacesTakeRoomButDrawNothing) {
  TextStyle st;
  const ScreenRect r{0, 0, 1000, 100};
  EXPECT_EQ(layoutText(atlas, "a b", st, r).glyphs.size(), 2u);
  // Two spaces against none: the extra width shows that the pen advances over a space though no
  // quad is made for it.
  EXPECT_GT(layoutText(atlas, "a  b", st, r).width, layoutText(atlas, "ab", st, r).width);
  EXPECT_TRUE(layoutText(atlas, "", st, r).glyphs.empty());
}

TEST_F(Layout, PrebakedGlyphsAreReadyWithoutBakingAgain) {
  atlas.startPrebake();
  atlas.adoptPrebaked();  // never waits: nothing or everything is placed
  // Baking runs in the background, so adoption is polled every 10 ms for up to 500 rounds, about
  // five seconds. The dirty flag is the sign that the glyphs have arrived.
  for (int i = 0; i < 500 && !atlas.dirty(); ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
    atlas.adoptPrebaked();
  }
  ASSERT_TRUE(atlas.dirty()) << "the printable glyphs were placed";
  // The flag has to be cleared here, or the checks below could not tell a fresh bake from the
  // adoption just made.
  atlas.clearDirty();
  const FontAtlas::Glyph& a = atlas.glyph(FontAtlas::Bold, 'A');
  const FontAtlas::Glyph& tilde = atlas.glyph(FontAtlas::Regular, '~');
  EXPECT_FALSE(atlas.dirty()) << "already in the atlas";
  EXPECT_GT(a.u1, a.u0);
  EXPECT_GT(tilde.advance, 0.0f);
  atlas.glyph(FontAtlas::Regular, 0xe9);  // beyond ASCII: baked when asked for
  EXPECT_TRUE(atlas.dirty());
  atlas.adoptPrebaked();  // a second adoption adds nothing
}

TEST(FontFiles, AMissingEmptyOrForeignFileIsRefusedAndTheGoodOneStillLoads) {
  const std::string dir = testing::TempDir();
  std::ofstream(dir + "rf_empty.ttf").close();
  std::ofstream(dir + "rf_text.ttf") << "not a font, just words";
  // The missing file is never created above. Each bad path is tried as the regular and as the bold
  // font, since either one must make the load fail.
  for (const std::string& path : {dir + "rf_missing.ttf", dir + "rf_empty.ttf", dir + "rf_text.ttf"}) {
    SCOPED_TRACE(path);
    FontAtlas atlas;
    EXPECT_FALSE(atlas.load(path, defaultBoldFont()));
    EXPECT_FALSE(atlas.load(defaultRegularFont(), path));
  }
  FontAtlas atlas;
  if (!atlas.load(defaultRegularFont(), defaultBoldFont())) GTEST_SKIP() << "DejaVu fonts are not installed";
  EXPECT_GT(atlas.glyph(FontAtlas::Regular, 'W').x1, atlas.glyph(FontAtlas::Regular, 'W').x0);
}

TEST(Utf8, DecodesEveryLengthAndReplacesBrokenBytes) {
  // One, two, three and four byte sequences in turn. For the second, 0xC3 gives 3 and 0xA9 gives
  // 0x29, so (3 << 6) | 0x29 = 0xE9.
  EXPECT_EQ(decodeUtf8("A\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80"),
            (std::vector<uint32_t>{'A', 0xE9, 0x20AC, 0x1F600}));
  EXPECT_EQ(decodeUtf8("\xC3"), (std::vector<uint32_t>{0xFFFD}));                        // cut short
  // The byte that breaks a sequence is not swallowed with it: 0x28 is decoded again as itself, and
  // the stray 0xA1 after it gets its own replacement.
  EXPECT_EQ(decodeUtf8("\xE2\x28\xA1"), (std::vector<uint32_t>{0xFFFD, 0x28, 0xFFFD}));  // bad continuation
  // The literal is split because a hex escape takes in as many hex digits as follow, and 'a' is
  // one.
  EXPECT_EQ(decodeUtf8("\xFF"
                       "a"),
            (std::vector<uint32_t>{0xFFFD, 'a'}));
}

}  // namespace
}  // namespace rf
