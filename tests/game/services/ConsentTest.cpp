// The start-up consent flow against a consent service the test drives, and
// the desktop build's own consent component with its dialog and stored choice.
#include "engine/automation/Services.hpp"
#include "game/services/AdController.hpp"
#include "game/services/GDPRScript.hpp"
#include "game/services/local/ConsentDialog.hpp"
#include "game/services/local/LocalConsent.hpp"
#include "tests/game/race/EndFixture.hpp"
#include "tests/game/services/FakeVideos.hpp"
#include "tests/support/TempDir.hpp"

namespace rf::test {
namespace {

// Answers every step at once, with the error the test chose for it.
struct ScriptedConsent : ConsentService {
  // The callback runs before Update returns, so the whole flow can unfold inside one call. The
  // parameters are stored first, for the test to read afterwards.
  void Update(const ConsentRequestParameters& p, ConsentCallback done) override {
    parameters = p;
    done(updateError);
  }
  bool IsConsentFormAvailable() const override { return available; }
  ConsentStatus GetConsentStatus() const override { return status; }
  void LoadConsentForm(std::function<void(std::shared_ptr<ConsentForm>, const std::string&)> done) override {
    // Counted before the outcome is chosen, so a load that fails is counted too.
    ++loads;
    if (loadError.empty())
      done(std::make_shared<Form>(*this), "");
    else
      done(nullptr, loadError);
  }
  void ShowPrivacyOptionsForm(ConsentCallback) override {}
  bool PersonalisedAllowed() const override { return false; }

  struct Form : ConsentForm {
    explicit Form(ScriptedConsent& c) : owner(c) {}
    void Show(ConsentCallback done) override {
      ++owner.shows;
      // Set before the callback, because the flow loads the form again after a showing. If the
      // status were still Required at that point, the form would be shown a second time.
      owner.status = ConsentStatus::Obtained;
      done(owner.showError);
    }
    // The form writes its counts and status back through this reference, so the service must
    // outlive every form it hands out.
    ScriptedConsent& owner;
  };

  ConsentRequestParameters parameters;
  // Each step succeeds as long as its text is empty; setting one makes that step alone fail.
  std::string updateError, loadError, showError;
  bool available = true;
  ConsentStatus status = ConsentStatus::Required;
  int loads = 0, shows = 0;
};

class Consent : public EndFixture {
 protected:
  // The flow as the first scene starts it.
  void startConsent(ConsentService& service) {
    makeApp();
    // Provided before the script is added, so the flow finds this service when the frames below
    // start it.
    app->world.provide<ConsentService>(&service);
    app->world.create("GDPR").add<GDPRScript>();
    frames(2);
  }
  // Picks out the diagnostics lines that contain the lower-case word "consent", so unrelated
  // messages do not disturb the comparisons.
  std::vector<std::string> errors() {
    std::vector<std::string> out;
    for (const auto& l : app->diagnostics.lines)
      if (l.find("consent") != std::string::npos) out.push_back(l);
    return out;
  }
  // Dereferenced unchecked: it may only be used once the scene holding the component has been
  // loaded.
  LocalConsent& local() { return *app->world.findObjectOfType<LocalConsent>(); }
  // Null when no dialog is open, which is how the tests tell whether the player is being asked.
  ConsentDialog* dialog() { return app->world.findObjectOfType<ConsentDialog>(); }
  // Needs an open dialog. The button gets a press and a release, as from a real click, and the
  // frame afterwards lets the closed dialog leave the world.
  void answer(const char* button) {
    Button* b = findButton(&dialog()->gameObject(), button);
    ASSERT_NE(b, nullptr);
    UiSystem::press(*b);
    UiSystem::release(*b, true);
    frames(1);
  }
  // The first scene with the desktop consent component keeping its choice in `dir`.
  void startLocal(const TempDir& dir) {
    makeApp();
    app->world.provide<VideoAdService>(&videoService);
    // Set before the scene loads, so that the component looks for a stored answer in the test's
    // own directory from the start.
    app->dataDirectory.path = dir.root().string();
    app->world.loadSceneNow("Start");
    frames(3);
  }
  FakeVideos videoService;
};

TEST_F(Consent, TheRequestCarriesTheDebugGeographyAndTestDevicesOfTheSettings) {
  ScriptedConsent consent;
  startConsent(consent);
  EXPECT_FALSE(consent.parameters.tagForUnderAgeOfConsent);
  EXPECT_EQ(consent.parameters.debugSettings.geography, DebugGeography::EEA);
  const GDPRScript& script = *app->world.findObjectOfType<GDPRScript>();
  EXPECT_EQ(consent.parameters.debugSettings.testDeviceHashedIds, script.testDeviceIds);
  // With one entry in the list, the comparison above cannot pass merely because both sides are
  // empty.
  EXPECT_EQ(script.testDeviceIds.size(), 1u);
}

TEST_F(Consent, TheFormShowsOnlyWhenConsentIsRequiredAndIsLoadedAgainAfterwards) {
  struct Case {
    bool available;
    ConsentStatus status;
    int loads, shows;
  };
  // First row traced: the form is loaded, shown because consent is required, then loaded again,
  // giving 2 loads and 1 show. With consent obtained or not required it is loaded once and kept;
  // with no form available nothing is loaded at all.
  const Case cases[] = {{true, ConsentStatus::Required, 2, 1},
                        {true, ConsentStatus::Obtained, 1, 0},
                        {true, ConsentStatus::NotRequired, 1, 0},
                        {false, ConsentStatus::Required, 0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.available << " " << static_cast<int>(c.status));
    ScriptedConsent consent;
    consent.available = c.available;
    consent.status = c.status;
    startConsent(consent);
    EXPECT_EQ(consent.loads, c.loads);
    EXPECT_EQ(consent.shows, c.shows);
    EXPECT_EQ(errors(), std::vector<std::string>{});
    // Must come before the end of the loop body, where the consent service that the world points
    // at is destroyed.
    app.reset();
  }
}

TEST_F(Consent, EachFailingStepLogsOneErrorAndStops) {
  struct Case {
    // A pointer to member names the error text this case fills in, so one loop can break any of
    // the three steps.
    std::string ScriptedConsent::*step;
    const char* line;
    int loads, shows;
  };
  // The counts show where the flow stopped: a failed update loads nothing, a failed load shows
  // nothing, and a failed showing is not followed by the second load.
  const Case cases[] = {
      {&ScriptedConsent::updateError, "consent information update failed: offline", 0, 0},
      {&ScriptedConsent::loadError, "consent form failed to load: offline", 1, 0},
      {&ScriptedConsent::showError, "consent form failed to show: offline", 1, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    ScriptedConsent consent;
    // Member access binds tighter than .*, so this reads as consent.*(c.step).
    consent.*c.step = "offline";
    startConsent(consent);
    EXPECT_EQ(errors(), std::vector<std::string>{c.line});
    EXPECT_EQ(consent.loads, c.loads);
    EXPECT_EQ(consent.shows, c.shows);
    app.reset();
  }
}

TEST_F(Consent, AFirstLaunchAsksAndTheStoredAnswerIsNotAskedAgain) {
  TempDir dir;
  startLocal(dir);
  ASSERT_NE(dialog(), nullptr);
  EXPECT_EQ(dialog()->gameObject().get<Canvas>()->sortOrder, ConsentDialog::kSortOrder);
  EXPECT_TRUE(dialog()->gameObject().get<Canvas>()->modal);
  answer("ConsentDeclineButton");
  EXPECT_EQ(dialog(), nullptr);
  EXPECT_EQ(readFile(dir.path("consent.txt")), "personalised=no\n");
  EXPECT_FALSE(local().PersonalisedAllowed());
  // Stands for quitting the game. The second launch shares only the directory with the first, so
  // the answer can come from nowhere but the file.
  app.reset();

  startLocal(dir);
  EXPECT_EQ(dialog(), nullptr);
  EXPECT_EQ(local().GetConsentStatus(), ConsentStatus::Obtained);
  EXPECT_FALSE(local().PersonalisedAllowed());
}

TEST_F(Consent, TheAnswerCanBeChangedLaterAndReachesTheVideoRequests) {
  TempDir dir;
  dir.write("consent.txt", "personalised=no\n");
  startLocal(dir);
  EXPECT_EQ(dialog(), nullptr);
  // Starts with a text that differs from the expected result, so the comparison further down also
  // proves that the callback ran.
  std::string closedWith = "not closed";
  local().ShowPrivacyOptionsForm([&](const std::string& error) { closedWith = error; });
  ASSERT_NE(dialog(), nullptr);
  answer("ConsentAllowButton");
  EXPECT_EQ(closedWith, "");
  EXPECT_EQ(readFile(dir.path("consent.txt")), "personalised=yes\n");
  EXPECT_TRUE(local().PersonalisedAllowed());
  // Asked for by hand, because this test never completes the fake service's initialisation and the
  // start-up loads wait for that.
  AdController::Instance->RequestAndLoadRewardedAd();
  ASSERT_FALSE(videoService.loads.empty());
  // The newest request is the one checked: it was made after the answer changed and has to carry
  // the new choice, not the stored no.
  EXPECT_TRUE(videoService.loads.back().request.personalised);
}

// A damaged answer is no answer: the player is asked again and nothing else is lost.
TEST_F(Consent, AnUnreadableAnswerAsksAgain) {
  TempDir dir;
  dir.write("consent.txt", "\x01garbage");
  startLocal(dir);
  EXPECT_NE(dialog(), nullptr);
}

TEST_F(Consent, OutsideTheConsentRegionNobodyIsAsked) {
  TempDir dir;
  // Does not use startLocal, which would run three frames and start the flow before the geography
  // could be changed.
  makeApp();
  app->dataDirectory.path = dir.root().string();
  app->world.loadSceneNow("Start");
  // The script exists as soon as the scene is loaded, but the flow waits for the first frames. The
  // setting has to be changed between the two.
  app->world.findObjectOfType<GDPRScript>()->debugGeography = DebugGeography::NotEEA;
  frames(3);
  EXPECT_EQ(dialog(), nullptr);
  EXPECT_EQ(local().GetConsentStatus(), ConsentStatus::NotRequired);
  EXPECT_EQ(errors(), std::vector<std::string>{});
}

}  // namespace
}  // namespace rf::test
