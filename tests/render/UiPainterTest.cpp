/*
 * Checks the UI drawing path at three levels: the tint a button gets from its state, the vertices
 * a batch makes from single images, and the quads the painter makes from a world of widgets. Each
 * quad is six vertices, so the vertex count tells how many pieces were drawn. The painter tests
 * share one fixture: widget() hangs a 200 by 40 object under the canvas, and paint() fills the
 * batch the test then reads.
 */
#include <gtest/gtest.h>

#include "engine/render/UiBatch.hpp"
#include "engine/render/UiPainter.hpp"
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
  // Focus is passed as true here as well, so this shows that the disabled look wins over the
  // focused one.
  const Vec4 off = buttonTint(base, b, true);
  EXPECT_FLOAT_EQ(off.r, off.g);  // grey
  EXPECT_LT(off.a, 1.0f);
  // Enabled again first, so that the next tint comes from the press and not from the disabled
  // state.
  b.interactable = true;
  UiSystem ui(world);
  UiSystem::press(b);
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
  b.image({0, 0, 10, 10}, {1, 1, 1, 1}, 2, 0, Image::Fill::Horizontal, 1, 0.5f);
  ASSERT_EQ(b.vertices().size(), 6u);
  // The fill travels with the vertex: size.z joins direction and starting side in one number,
  // size.w is the filled share.
  EXPECT_FLOAT_EQ(b.vertices()[0].size.z, 1 + 4);  // horizontal, from the right
  EXPECT_FLOAT_EQ(b.vertices()[0].size.w, 0.5f);
}

// Members are built in the order they are declared, so world must stay before ui, and atlas before
// painter.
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
  void paint(const Button* focused = nullptr) { painter.paint(world, {1280, 720}, focused, 0.0, batch); }
};

TEST_F(Painter, HiddenWidgetsDrawNothing) {
  GameObject& o = widget("panel");
  o.add<Image>();
  paint();
  EXPECT_EQ(batch.vertices().size(), 6u);
  o.setActive(false);
  // The same batch is painted again, so an empty result also shows that paint() drops what the
  // last call left.
  paint();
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
  EXPECT_FLOAT_EQ(batch.vertices().back().params.x, UiBatch::Ring);
}

TEST_F(Painter, SlidersShowTheirValue) {
  Slider& s = widget("slider").add<Slider>();
  s.setValue(0.25f);
  paint();
  // Track, fill and knob; the fill ends where the value is.
  ASSERT_EQ(batch.vertices().size(), 18u);
  const UiVertex& track = batch.vertices()[0];
  // Vertex 6 starts the second quad, the fill, and the next one lies on its right edge: 200 wide
  // at 0.25 puts it 50 from the track's left.
  const UiVertex& fillEnd = batch.vertices()[6 + 1];
  EXPECT_NEAR(fillEnd.position.x - track.position.x, 200 * 0.25f, 0.01f);
}

}  // namespace
}  // namespace rf
