#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <set>

#include "DemoScene.hpp"
#include "GlTestContext.hpp"
#include "engine/render/Renderer.hpp"

namespace rf {
namespace {

constexpr int kW = 640, kH = 360;

struct Smoke : testing::Test {
  std::unique_ptr<test::GlTestContext> gl;
  Renderer renderer;
  World world;
  RenderSettings settings;

  void SetUp() override {
    gl = std::make_unique<test::GlTestContext>(kW, kH);
    if (!gl->ok()) GTEST_SKIP() << "no OpenGL 3.3 context: " << gl->error();
    ASSERT_TRUE(renderer.init(defaultRegularFont(), defaultBoldFont()));
  }
  std::vector<uint8_t> frame(float seconds = 1.0f / 60) {
    world.frame(seconds);
    RenderOptions o;
    o.frameSeconds = seconds;
    renderer.render(world, settings, {kW, kH}, o);
    auto pixels = readBackBuffer(kW, kH);
    gl->swap();
    return pixels;
  }
  static size_t differing(const std::vector<uint8_t>& px, uint8_t r, uint8_t g, uint8_t b) {
    size_t n = 0;
    for (size_t i = 0; i < px.size(); i += 4)
      n += std::abs(px[i] - r) + std::abs(px[i + 1] - g) + std::abs(px[i + 2] - b) > 24;
    return n;
  }
};

TEST_F(Smoke, ARaceLikeSceneDrawsAFullColourfulFrameEveryFrame) {
  auto scene = test::buildDemoScene(world, settings, 8);
  settings.bendEnabled = true;
  std::vector<uint8_t> last;
  for (int i = 0; i < 240; ++i) {
    settings.bendHorizontal = 4.0f * std::sin(i * 0.05f);
    scene.camera->transform().translate({0, 0, 0.5f});
    last = frame();
  }
  std::set<uint32_t> colours;
  for (size_t i = 0; i < last.size(); i += 4 * 7)
    colours.insert(last[i] << 16 | last[i + 1] << 8 | last[i + 2]);
  EXPECT_GT(colours.size(), 200u) << "a lit, fogged scene has many shades";
  // The sky fills the top corners; the road the bottom middle.
  const auto at = [&](int x, int y) { return &last[(static_cast<size_t>(y) * kW + x) * 4]; };
  EXPECT_GT(at(kW / 2, 0)[2], at(kW / 2, 0)[0]) << "blue sky above";
  EXPECT_LT(at(kW / 2, kH - 60)[0], 120) << "dark asphalt below";
  EXPECT_GT(renderer.counters().instances, 20u);
}

TEST_F(Smoke, TextIsDrawnOnItsBackground) {
  GameObject& label = test::buildTextCard(world, "");
  const auto blank = frame();
  EXPECT_EQ(differing(blank, 0, 0, 128), 0u) << "the card alone is one flat colour";
  label.get<Text>()->text = "Roadflick 123";
  const auto withText = frame();
  const size_t ink = differing(withText, 0, 0, 128);
  EXPECT_GT(ink, 400u);  // thirteen glyphs 24 pixels high
  EXPECT_LT(ink, static_cast<size_t>(kW * kH / 4));
}

TEST_F(Smoke, ScreenshotsArePngFiles) {
  test::buildTextCard(world, "PNG");
  const auto px = frame();
  const std::string path = testing::TempDir() + "rf_shot.png";
  ASSERT_TRUE(writePng(path, kW, kH, px));
  std::ifstream in(path, std::ios::binary);
  char sig[8] = {};
  in.read(sig, 8);
  EXPECT_EQ(std::string(sig + 1, 3), "PNG");
  std::remove(path.c_str());
  EXPECT_FALSE(writePng("/nonexistent-dir/x.png", kW, kH, px));
}

}  // namespace
}  // namespace rf
