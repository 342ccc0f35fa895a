/*
 * Keeps the player's consent choice and derives the consent status from it and the region.
 * Update() settles the region and reads the stored choice; a loaded form and the privacy options
 * both lead to showDialog(), whose dialog comes back through choose() to save the answer. Results
 * that need no player wait in due_ until onFrameStep() runs them, so a caller is not called back
 * inside its own call.
 */
#include "game/services/local/LocalConsent.hpp"

#include <filesystem>
#include <fstream>

#include "engine/config/Config.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/World.hpp"
#include "game/services/local/ConsentDialog.hpp"

namespace rf {

namespace {

namespace fs = std::filesystem;

constexpr const char* kYes = "personalised=yes";
constexpr const char* kNo = "personalised=no";

class LocalForm : public ConsentForm {
 public:
  explicit LocalForm(LocalConsent& owner) : owner_(&owner) {}
  void Show(ConsentCallback onClosed) override {
    if (LocalConsent* c = owner_.get()) c->showDialog(std::move(onClosed));
  }

 private:
  Ref<LocalConsent> owner_;
};

// Written beside and then moved over the old file, so a crash never leaves half a choice.
std::string writeChoice(const std::string& path, bool personalised) {
  // A failure here is not reported by itself: the file below then cannot be opened, and the flush
  // check returns the error.
  std::error_code ec;
  fs::create_directories(fs::path(path).parent_path(), ec);
  const std::string temporary = path + ".new";
  {
    // The inner block closes the stream before the rename.
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    out << (personalised ? kYes : kNo) << "\n";
    if (!out.flush()) return "cannot write " + temporary;
  }
  fs::rename(temporary, path, ec);
  return ec ? "cannot replace " + path + ": " + ec.message() : "";
}

}  // namespace

void LocalConsent::onCreated() {
  if (const Config* config = world().service<Config>())
    homeGeography = config->getString("consent.local.geography", "EEA") == "notEEA" ? DebugGeography::NotEEA
                                                                                    : DebugGeography::EEA;
}

void LocalConsent::readChoice() {
  choice_.reset();
  const std::string path = storagePath ? storagePath() : "";
  if (path.empty()) return;
  std::ifstream in(path, std::ios::binary);
  std::string line;
  // Anything else (no file, an unreadable one) is no choice: the player is asked again.
  if (in && std::getline(in, line)) {
    if (line == kYes) choice_ = true;
    if (line == kNo) choice_ = false;
  }
}

// This desktop build is its own test device: the debug geography, when set, is where it is.
void LocalConsent::Update(const ConsentRequestParameters& parameters, ConsentCallback onUpdated) {
  const DebugGeography debug = parameters.debugSettings.geography;
  geography_ = debug != DebugGeography::Disabled ? debug : homeGeography;
  // Read only while no choice is held: readChoice() starts by clearing it, which would lose an
  // answer kept for this run only.
  if (!choice_) readChoice();
  // choice_ is tested for having an answer, not for its value, so a stored refusal also counts as
  // Obtained.
  status_ = geography_ != DebugGeography::EEA ? ConsentStatus::NotRequired
            : choice_                         ? ConsentStatus::Obtained
                                              : ConsentStatus::Required;
  if (onUpdated) later([done = std::move(onUpdated)] { done(""); });
}

// False until the first Update(), because geography_ starts as Disabled.
bool LocalConsent::IsConsentFormAvailable() const { return geography_ == DebugGeography::EEA; }

void LocalConsent::LoadConsentForm(
    std::function<void(std::shared_ptr<ConsentForm>, const std::string&)> done) {
  if (!done) return;
  if (!IsConsentFormAvailable()) {
    later([done = std::move(done)] { done(nullptr, "no consent form for this region"); });
    return;
  }
  later([this, done = std::move(done)] { done(std::make_shared<LocalForm>(*this), ""); });
}

void LocalConsent::ShowPrivacyOptionsForm(ConsentCallback onClosed) { showDialog(std::move(onClosed)); }

void LocalConsent::showDialog(ConsentCallback onClosed) {
  if (dialogShown()) {
    if (onClosed) later([done = std::move(onClosed)] { done("the consent form is already showing"); });
    return;
  }
  GameObject& o = world().create("ConsentDialog", &gameObject());
  ConsentDialog& dialog = o.add<ConsentDialog>();
  dialog.open(*this, choice_.value_or(false), std::move(onClosed));
  dialog_ = &dialog;
}

bool LocalConsent::dialogShown() const {
  const ConsentDialog* d = dialog_.get();
  return d && !d->closed();
}

std::string LocalConsent::choose(bool personalised) {
  // Set before the write, so the answer holds for this run even if the file cannot be saved.
  choice_ = personalised;
  // A player outside the region can still answer through the privacy options; the status then
  // stays NotRequired.
  if (status_ == ConsentStatus::Required) status_ = ConsentStatus::Obtained;
  const std::string path = storagePath ? storagePath() : "";
  return path.empty() ? "" : writeChoice(path, personalised);
}

void LocalConsent::onFrameStep() {
  for (auto& step : std::exchange(due_, {})) step();
}

}  // namespace rf
