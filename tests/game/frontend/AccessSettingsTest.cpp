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
  // Update and LoadConsentForm drop their callbacks unanswered; the tests play out just the
  // privacy form.
  void Update(const ConsentRequestParameters&, ConsentCallback) override {}
  bool IsConsentFormAvailable() const override { return true; }
  ConsentStatus GetConsentStatus() const override { return ConsentStatus::Obtained; }
  void LoadConsentForm(std::function<void(std::shared_ptr<ConsentForm>, const std::string&)>) override {}
  void ShowPrivacyOptionsForm(ConsentCallback onClosed) override {
    ++shown;
    // Kept rather than called, so the test decides when the form closes, even after the page is
    // gone. A second request replaces the first callback.
    pending = std::move(onClosed);
  }
  bool PersonalisedAllowed() const override { return false; }
  int shown = 0;
  ConsentCallback pending;
};

class AccessSettingsTest : public FrontendFixture {
 protected:
  // Provided before a page opens, so what the page does to the camera kicks can be read back from
  // look.
  AccessSettingsTest() { world.provide<RenderSettings>(&look); }
  // Builds the page with its four texts as child objects, then runs one frame so the page has
  // started before a test reads a label. Tests put stored choices and the consent service in place
  // before calling it.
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
  // stored is what the first toggle writes: rumble starts on and goes to 0, the other two start
  // off and go to 1. The second toggle must then write 1 - stored.
  const struct {
    void (AccessSettings::*toggle)();
    const char* key;
    int stored;
    Ref<Text> AccessSettings::*label;
  } rows[] = {
      {&AccessSettings::toggleRumble, "Rumble", 0, &AccessSettings::rumbleText},
      {&AccessSettings::toggleReduceMotion, "reducemotion", 1, &AccessSettings::motionText},
      {&AccessSettings::toggleColourBlind, "colourblind", 1, &AccessSettings::colourText},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.key);
    (page->*row.toggle)();
    // The default of -1 tells a key that was never written from a stored 0.
    EXPECT_EQ(prefs->getInt(row.key, -1), row.stored);
    EXPECT_EQ((page->*row.label)->text, row.stored ? "ON" : "OFF");
    (page->*row.toggle)();
    EXPECT_EQ(prefs->getInt(row.key, -1), 1 - row.stored);
  }
}

TEST_F(AccessSettingsTest, ReducedMotionTurnsTheFieldOfViewKicksOffAtOnce) {
  openPage();
  // No frame runs between a toggle and its check, so the setting has to change within the call
  // itself.
  page->toggleReduceMotion();
  EXPECT_FALSE(look.cameraKicks);
  page->toggleReduceMotion();
  EXPECT_TRUE(look.cameraKicks);
}

TEST_F(AccessSettingsTest, StoredChoicesShowWhenThePageOpensAgain) {
  // Each value is the opposite of a fresh install's, so a page that ignored the store would fail
  // on all three labels.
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
  // An assertion, because without a request there is no stored callback for the next line to call.
  ASSERT_EQ(consent.shown, 1);
  consent.pending("");
  EXPECT_EQ(page->privacyMessage->text, "Your privacy choice is saved.");
  page->privacyOptions();
  // The text handed to the callback comes back word for word behind the prefix.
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
  // The message text is a child of this object and goes with it, so neither page nor its labels
  // may be read from here on.
  world.destroy(page->gameObject());
  world.frame(0.1f);
  consent.pending("");  // no crash, no write to a freed text
  SUCCEED();
}

}  // namespace
}  // namespace rf::test
