// The settings page's comfort rows and its privacy button.
#include <gtest/gtest.h>

#include "FrontendFixture.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/scene/RenderModel.hpp"
#include "engine/ui/Ui.hpp"
#include "game/frontend/AccessSettings.hpp"
#include "game/services/ConsentService.hpp"

namespace rf::test {
namespace {

// Remembers the form request and answers it when told to.
struct AskedConsent : ConsentService {
  void Update(const ConsentRequestParameters&, ConsentCallback) override {}
  bool IsConsentFormAvailable() const override { return true; }
  ConsentStatus GetConsentStatus() const override { return ConsentStatus::Obtained; }
  void LoadConsentForm(std::function<void(std::shared_ptr<ConsentForm>, const std::string&)>) override {}
  void ShowPrivacyOptionsForm(ConsentCallback onClosed) override {
    ++shown;
    pending = std::move(onClosed);
  }
  bool PersonalisedAllowed() const override { return false; }
  int shown = 0;
  ConsentCallback pending;
};

class AccessSettingsTest : public FrontendFixture {
 protected:
  AccessSettingsTest() { world.provide<RenderSettings>(&look); }
  void openPage() {
    world.build([&] {
      GameObject& o = world.create("Setting_panel");
      page = &o.add<AccessSettings>();
      auto text = [&](const char* name) { return &world.create(name, &o).add<Text>(); };
      page->rumbleText = text("Rumble");
      page->motionText = text("ReduceMotion");
      page->colourText = text("ColourBlind");
      page->privacyMessage = text("PrivacyMessage");
    });
    world.frame(0.1f);
  }
  RenderSettings look;
  AccessSettings* page = nullptr;
};

TEST_F(AccessSettingsTest, AFreshInstallRumblesWithFullMotionAndTheStandardColours) {
  openPage();
  EXPECT_EQ(page->rumbleText->text, "ON");
  EXPECT_EQ(page->motionText->text, "OFF");
  EXPECT_EQ(page->colourText->text, "OFF");
  EXPECT_TRUE(look.cameraKicks);
}

TEST_F(AccessSettingsTest, EachRowFlipsItsStoredChoiceBothWays) {
  openPage();
  using Toggle = void (*)(AccessSettings&);
  using Label = Text* (*)(AccessSettings&);
  const struct {
    Toggle toggle;
    const char* key;
    int stored;
    Label label;
  } rows[] = {
      {[](AccessSettings& a) { a.toggleRumble(); }, "Rumble", 0,
       [](AccessSettings& a) { return a.rumbleText.get(); }},
      {[](AccessSettings& a) { a.toggleReduceMotion(); }, "reducemotion", 1,
       [](AccessSettings& a) { return a.motionText.get(); }},
      {[](AccessSettings& a) { a.toggleColourBlind(); }, "colourblind", 1,
       [](AccessSettings& a) { return a.colourText.get(); }},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.key);
    row.toggle(*page);
    EXPECT_EQ(prefs->getInt(row.key, -1), row.stored);
    EXPECT_EQ(row.label(*page)->text, row.stored ? "ON" : "OFF");
    row.toggle(*page);
    EXPECT_EQ(prefs->getInt(row.key, -1), 1 - row.stored);
  }
}

TEST_F(AccessSettingsTest, ReducedMotionTurnsTheFieldOfViewKicksOffAtOnce) {
  openPage();
  page->toggleReduceMotion();
  EXPECT_FALSE(look.cameraKicks);
  page->toggleReduceMotion();
  EXPECT_TRUE(look.cameraKicks);
}

TEST_F(AccessSettingsTest, StoredChoicesShowWhenThePageOpensAgain) {
  prefs->setInt("Rumble", 0);
  prefs->setInt("reducemotion", 1);
  prefs->setInt("colourblind", 1);
  openPage();
  EXPECT_EQ(page->rumbleText->text, "OFF");
  EXPECT_EQ(page->motionText->text, "ON");
  EXPECT_EQ(page->colourText->text, "ON");
}

TEST_F(AccessSettingsTest, ThePrivacyButtonShowsTheFormAndSaysHowItClosed) {
  AskedConsent consent;
  world.provide<ConsentService>(&consent);
  openPage();
  page->privacyOptions();
  ASSERT_EQ(consent.shown, 1);
  consent.pending("");
  EXPECT_EQ(page->privacyMessage->text, "Your privacy choice is saved.");
  page->privacyOptions();
  consent.pending("cannot write consent.txt.new");
  EXPECT_EQ(page->privacyMessage->text, "Privacy options: cannot write consent.txt.new");
}

TEST_F(AccessSettingsTest, ThePrivacyButtonWithoutAConsentServiceSaysSo) {
  openPage();
  page->privacyOptions();
  EXPECT_EQ(page->privacyMessage->text, "Privacy options are not available right now.");
}

TEST_F(AccessSettingsTest, AFormClosingAfterThePageIsGoneTouchesNothing) {
  AskedConsent consent;
  world.provide<ConsentService>(&consent);
  openPage();
  page->privacyOptions();
  world.destroy(page->gameObject());
  world.frame(0.1f);
  consent.pending("");  // no crash, no write to a freed text
  SUCCEED();
}

}  // namespace
}  // namespace rf::test
