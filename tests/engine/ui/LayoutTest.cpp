/*
 * Checks how a canvas picks its scale and how anchors, pivots, offsets and sizes become screen
 * pixels. The scale tests ask a lone Canvas directly, while the Layout tests build elements under
 * a root canvas and compare their screenRect for a given screen size. Offsets and sizes are in
 * reference units with y up, and resulting rects are in pixels with y down from the top left. The
 * user scale is static and so shared between canvases, which means a test that changes it has to
 * put it back.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/ui/UiSystem.hpp"

namespace rf {
namespace {

struct ScaleCase {
  Vec2 screen;
  float match;
  float expected;
};

// The width ratio to 1280 and the height ratio to 720 are blended as powers: match 0 takes the
// width, 1 the height, 0.5 the geometric mean. For 800x600 the ratios are 0.625 and 0.8333, giving
// about 0.7217; a plain average would give 0.7292 and fail.
TEST(CanvasScale, BlendsWidthAndHeightInLogSpace) {
  const ScaleCase cases[] = {
      {{1280, 720}, 0.5f, 1.0f},
      {{1920, 1080}, 0.5f, 1.5f},
      {{800, 600}, 0.5f, std::sqrt(0.625f * (600.0f / 720.0f))},
      {{800, 600}, 0.0f, 0.625f},
      {{800, 600}, 1.0f, 600.0f / 720.0f},
      {{2560, 1080}, 0.0f, 2.0f},
      {{2560, 1080}, 0.5f, std::sqrt(3.0f)},  // geometric mean of 2 and 1.5
      {{2560, 1080}, 1.0f, 1.5f},
      {{2560, 1080}, 7.0f, 1.5f},  // match beyond 1 acts as 1
      {{0, 0}, 0.5f, 1.0f},        // a minimised window keeps a usable scale
  };
  for (const ScaleCase& c : cases) {
    Canvas canvas;
    canvas.matchWidthOrHeight = c.match;
    EXPECT_NEAR(canvas.scaleFor(c.screen), c.expected, 1e-5f)
        << c.screen.x << "x" << c.screen.y << " match " << c.match;
  }
}

// The user's factor multiplies the canvas scale, and the result is capped so that 1100x500 units
// still fit. At 1280x720 a factor of 1.5 asks for 1.5, but the width allows 1280/1100, about 1.16,
// and the height 1.44, so the smaller cap wins.
TEST(CanvasScale, TheUsersScaleGrowsOnlyAsFarAsTheKeptPartStillFits) {
  const struct {
    Vec2 screen;
    float user;
    float expected;
  } cases[] = {
      {{1280, 720}, 1.5f, 1280.0f / 1100.0f},  // the width binds
      {{1024, 768}, 1.5f, 1024.0f / 1100.0f},
      {{1920, 1080}, 1.1f, 1.5f * 1.1f},       // room enough: the player's scale as chosen
      {{1920, 1080}, 0.9f, 1.5f * 0.9f},       // smaller always fits
      {{2560, 1080}, 1.5f, 1080.0f / 500.0f},  // the height binds
  };
  for (const auto& c : cases) {
    Canvas::setUserScale(c.user);
    Canvas canvas;
    canvas.keepOnScreen = {1100, 500};
    EXPECT_NEAR(canvas.scaleFor(c.screen), c.expected, 1e-5f)
        << c.screen.x << "x" << c.screen.y << " at " << c.user;
  }
  // The setting outlives the canvases, so leaving it at 1.5 would change the scale in later tests.
  // The loop uses EXPECT, not ASSERT, so this line is reached even after a mismatch.
  Canvas::setUserScale(1.0f);
}

struct LayoutCase {
  const char* name;
  Vec2 screen;
  Vec2 anchorMin, anchorMax, pivot, position, size;
  ScreenRect expected;
};

class Layout : public ::testing::Test {
 protected:
  Layout() {
    root.add<Canvas>();
    root.add<RectTransform>();
  }
  // Ignores the case's screen and expected rect, so callers that need just the element can leave
  // those empty.
  RectTransform& element(GameObject& parent, const LayoutCase& c) {
    auto& rt = world.create("element", &parent).add<RectTransform>();
    rt.anchorMin = c.anchorMin;
    rt.anchorMax = c.anchorMax;
    rt.pivot = c.pivot;
    rt.anchoredPosition = c.position;
    rt.sizeDelta = c.size;
    return rt;
  }
  static void expectRect(const ScreenRect& r, const ScreenRect& e, const char* name) {
    EXPECT_NEAR(r.x, e.x, 1e-3f) << name;
    EXPECT_NEAR(r.y, e.y, 1e-3f) << name;
    EXPECT_NEAR(r.w, e.w, 1e-3f) << name;
    EXPECT_NEAR(r.h, e.h, 1e-3f) << name;
  }
  World world;
  GameObject& root = world.create("Canvas");
};

// The size is added to the span between the anchors, so a stretched element with -40 gets 20 units
// of margin on each side, or 30 pixels at 1.5x. In "pivot top-right offset" the anchor is (640,
// 360); moving 10 right and 20 up puts the top-right corner at (650, 340), and a width of 100 puts
// the left edge at 550.
TEST_F(Layout, AnchorsPivotsAndScaleAcrossScreens) {
  const float s800 = std::sqrt(0.625f * (600.0f / 720.0f));
  const float sWide = std::sqrt(3.0f);
  // clang-format off
  const LayoutCase cases[] = {
      {"stretch fills", {1920, 1080}, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {0, 0, 1920, 1080}},
      {"stretch margins 720p", {1280, 720}, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-40, -20},
       {20, 10, 1240, 700}},
      {"stretch margins 1080p", {1920, 1080}, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-40, -20},
       {30, 15, 1860, 1050}},
      {"top bar", {1280, 720}, {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 80}, {0, 0, 1280, 80}},
      {"top-left 720p", {1280, 720}, {0, 1}, {0, 1}, {0, 1}, {10, -10}, {100, 50}, {10, 10, 100, 50}},
      {"top-left 1080p", {1920, 1080}, {0, 1}, {0, 1}, {0, 1}, {10, -10}, {100, 50}, {15, 15, 150, 75}},
      {"bottom-right 800x600", {800, 600}, {1, 0}, {1, 0}, {1, 0}, {-20, 20}, {200, 100},
       {800 - 220 * s800, 600 - 120 * s800, 200 * s800, 100 * s800}},
      {"centre ultrawide", {2560, 1080}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 100},
       {1280 - 50 * sWide, 540 - 50 * sWide, 100 * sWide, 100 * sWide}},
      {"pivot bottom-left at centre", {1280, 720}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {100, 100},
       {640, 260, 100, 100}},
      {"pivot top-right offset", {1280, 720}, {0.5f, 0.5f}, {0.5f, 0.5f}, {1, 1}, {10, 20}, {100, 60},
       {550, 340, 100, 60}},
      {"right column stretched", {1280, 720}, {0.75f, 0}, {1, 1}, {0, 0.5f}, {0, 0}, {0, 0},
       {960, 0, 320, 720}},
      {"negative size collapses at the pivot", {1280, 720}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0},
       {-50, 10}, {640, 355, 0, 10}},
  };
  // clang-format on
  for (const LayoutCase& c : cases) expectRect(element(root, c).screenRect(c.screen), c.expected, c.name);
}

TEST_F(Layout, ChildrenLayOutAgainstTheNearestRectAbove) {
  // A stretched panel with 100 px margins, a plain grouping object, then a
  // bottom-left element inside the panel.
  auto& panel = element(root, {"panel", {}, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-200, -200}, {}});
  // Having no RectTransform, the group is skipped and inner is placed against the panel. The
  // panel's bottom is at 620 on the 720p screen, so inner's top is 620 - 10 - 50 = 560.
  GameObject& group = world.create("group", &panel.gameObject());
  auto& inner = element(group, {"inner", {}, {0, 0}, {0, 0}, {0, 0}, {10, 10}, {50, 50}, {}});
  expectRect(panel.screenRect({1280, 720}), {100, 100, 1080, 520}, "panel");
  expectRect(inner.screenRect({1280, 720}), {110, 560, 50, 50}, "inner 720p");
  // At 1.5x the margins and the offset grow with the scale.
  expectRect(inner.screenRect({1920, 1080}), {165, 840, 75, 75}, "inner 1080p");
}

TEST_F(Layout, RectOfCanvasIsTheScreenAndPlainObjectsHaveNone) {
  UiSystem ui(world);
  // rectOf takes no screen argument and works from the size set here.
  ui.setScreenSize({1920, 1080});
  GameObject& bare = world.create("bare canvas");
  bare.add<Canvas>();
  GameObject& plain = world.create("plain");
  expectRect(ui.rectOf(root), {0, 0, 1920, 1080}, "canvas with rect");
  expectRect(ui.rectOf(bare), {0, 0, 1920, 1080}, "canvas without rect");
  expectRect(ui.rectOf(plain), {0, 0, 0, 0}, "no rect");
}

}  // namespace
}  // namespace rf
