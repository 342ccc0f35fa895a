// The desktop display settings: each row moves on, stores and applies at once.
#include <gtest/gtest.h>

#include "FrontendFixture.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/ui/Ui.hpp"
#include "game/frontend/DisplaySettings.hpp"

namespace rf::test {
namespace {

class DisplaySettingsTest : public FrontendFixture {
 protected:
  DisplaySettingsTest() { world.provide<Platform>(&platform); }
  // The user scale is static and outlives the world, so without this a later test in the same
  // process would start with the scale left here.
  ~DisplaySettingsTest() override { Canvas::setUserScale(1.0f); }
  // Builds the page with its five texts and runs one frame. Stored choices and the memory size are
  // set before it, so that the first labels reflect them.
  void openPage() {
    world.build([&] {
      GameObject& o = world.create("Setting_panel");
      page = &o.add<DisplaySettings>();
      auto text = [&](const char* name) { return &world.create(name, &o).add<Text>(); };
      page->windowModeText = text("WindowMode");
      page->vsyncText = text("Vsync");
      page->frameCapText = text("FrameCap");
      page->qualityText = text("Quality");
      page->uiScaleText = text("UiScale");
    });
    world.frame(0.1f);
  }
  DisplaySettings* page = nullptr;
};

TEST_F(DisplaySettingsTest, AFreshInstallShowsTheDevicesChoices) {
  // The automatic quality depends on memory: 4096 MB gives HALF, level 1, while the 800 MB of the
  // last test gives level 2.
  platform.memoryMB = 4096;
  openPage();
  EXPECT_EQ(page->windowModeText->text, "WINDOWED");
  EXPECT_EQ(page->vsyncText->text, "ON");
  EXPECT_EQ(page->frameCapText->text, "DISPLAY (60)");
  EXPECT_EQ(page->qualityText->text, "AUTO (HALF)");
  EXPECT_EQ(page->uiScaleText->text, "100 %");
  EXPECT_EQ(platform.targetFrameRate(), 60);
  EXPECT_EQ(platform.textureQuality(), 1);
}

TEST_F(DisplaySettingsTest, EachRowGoesRoundItsChoicesStoringAndApplyingEach) {
  openPage();
  // The row starts on DISPLAY, the last entry, so six steps pass the five fixed choices and come
  // back round. A rate of 0 means uncapped, and DISPLAY takes the screen's 60.
  const char* caps[] = {"30", "60", "120", "144", "UNCAPPED", "DISPLAY (60)"};
  const int rates[] = {30, 60, 120, 144, 0, 60};
  for (int i = 0; i < 6; ++i) {
    page->nextFrameCap();
    EXPECT_EQ(page->frameCapText->text, caps[i]);
    EXPECT_EQ(platform.targetFrameRate(), rates[i]);
  }
  // Starts on AUTO in the same way; AUTO applies the level it resolves to, here 1 for HALF.
  const char* qualities[] = {"FULL", "HALF", "QUARTER", "AUTO (HALF)"};
  const int levels[] = {0, 1, 2, 1};
  for (int i = 0; i < 4; ++i) {
    page->nextQuality();
    EXPECT_EQ(page->qualityText->text, qualities[i]);
    EXPECT_EQ(platform.textureQuality(), levels[i]);
  }
  page->nextWindowMode();
  EXPECT_TRUE(platform.fullscreen());
  EXPECT_EQ(page->windowModeText->text, "BORDERLESS");
  EXPECT_EQ(prefs->getInt("windowmode"), 1);
  page->nextVsync();
  EXPECT_FALSE(platform.vsync());
  EXPECT_EQ(prefs->getInt("vsync"), 0);
}

TEST_F(DisplaySettingsTest, UiScaleStaysBetweenNinetyAndOneHundredFiftyPercent) {
  openPage();
  // The presses run up against the limits: eight up from 100 end at 150, and nine down from there
  // end at 90.
  for (int i = 0; i < 8; ++i) page->changeUiScale(1);
  EXPECT_EQ(page->uiScaleText->text, "150 %");
  EXPECT_FLOAT_EQ(Canvas::userScale(), 1.5f);
  for (int i = 0; i < 9; ++i) page->changeUiScale(-1);
  // The store holds whole percent and the canvas a factor, so 90 becomes 0.9.
  EXPECT_EQ(prefs->getInt("uiscale"), 90);
  EXPECT_FLOAT_EQ(Canvas::userScale(), 0.9f);
}

TEST_F(DisplaySettingsTest, StoredChoicesComeBackAtTheNextLaunchAndUnknownOnesFallBack) {
  prefs->setInt("windowmode", 1);
  prefs->setInt("framecap", 144);
  prefs->setInt("uiscale", 120);
  // Applies the choices straight from the store, with no page open.
  display::applyStored(world, true);
  EXPECT_TRUE(platform.fullscreen());
  EXPECT_EQ(platform.targetFrameRate(), 144);
  EXPECT_FLOAT_EQ(Canvas::userScale(), 1.2f);
  EXPECT_EQ(platform.textureQuality(), 0) << "never chosen: left as the launch set it";
  // 75 is not one of the caps, so the display's 60 is used; 9 is no quality, so memory decides;
  // 400 is a number out of range and is held at the upper limit of 150.
  prefs->setInt("framecap", 75);
  prefs->setInt("texturequality", 9);
  prefs->setInt("uiscale", 400);
  platform.memoryMB = 800;
  display::applyStored(world);
  EXPECT_EQ(platform.targetFrameRate(), 60);
  EXPECT_EQ(platform.textureQuality(), 2);
  EXPECT_FLOAT_EQ(Canvas::userScale(), 1.5f);
}

}  // namespace
}  // namespace rf::test
