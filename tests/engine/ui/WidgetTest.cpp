/*
 * Checks the values that images, sliders and scrollbars hold, on single widgets with no world or
 * UI system around them. Values are clamped to 0..1, and the typed tests run the same notification
 * checks for both Slider and Scrollbar.
 */
#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "engine/ui/Ui.hpp"

namespace rf {
namespace {

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

TEST(ImageFill, ClampsToUnitRange) {
  // NaN must become 0 explicitly: it compares false with both bounds, so an ordinary clamp would
  // let it through.
  const std::pair<float, float> cases[] = {{0.25f, 0.25f}, {-1.0f, 0.0f}, {2.0f, 1.0f},
                                           {kNaN, 0.0f},   {kInf, 1.0f},  {-kInf, 0.0f}};
  for (auto [in, out] : cases) {
    Image image;
    image.setFillAmount(in);
    EXPECT_EQ(image.fillAmount(), out) << in;
  }
}

// Sliders and scrollbars share the clamped, change-only notification.
template <class W>
class ValueWidget : public ::testing::Test {};
using ValueWidgets = ::testing::Types<Slider, Scrollbar>;
TYPED_TEST_SUITE(ValueWidget, ValueWidgets);

TYPED_TEST(ValueWidget, ClampsAndNotifiesOnlyOnChange) {
  TypeParam w;
  std::vector<float> seen;
  w.onValueChanged.push_back([&](float v) { seen.push_back(v); });
  // Clamping comes before the comparison: 3 is stored as 1, so the 1 after it is silent, and -2
  // becomes 0, so NaN and 0 are silent too.
  for (float v : {0.5f, 0.5f, 3.0f, 1.0f, -2.0f, kNaN, 0.0f, 0.75f}) w.setValue(v);
  EXPECT_EQ(seen, (std::vector<float>{0.5f, 1.0f, 0.0f, 0.75f}));
  EXPECT_EQ(w.value(), 0.75f);
}

TYPED_TEST(ValueWidget, HandlerMayRemoveHandlersWhileBeingCalled) {
  TypeParam w;
  int later = 0;
  w.onValueChanged.push_back([&](float) { w.onValueChanged.clear(); });
  w.onValueChanged.push_back([&](float) { ++later; });
  w.setValue(0.3f);
  EXPECT_EQ(later, 1);  // this round still reaches every handler it started with
  w.setValue(0.6f);
  EXPECT_EQ(later, 1);
}

}  // namespace
}  // namespace rf
