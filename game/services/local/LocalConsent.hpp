#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Behaviour.hpp"
#include "engine/core/Ref.hpp"
#include "game/services/ConsentService.hpp"

namespace rf {

class ConsentDialog;

// The consent component of a desktop build. The player's choice (whether the
// reward videos may be chosen from how they play) is a small file in the data
// directory; without a stored choice, a player in the consent region is asked
// with a dialog the game draws. Answers come at the next frame.
class LocalConsent : public Behaviour, public ConsentService {
 public:
  RF_TYPE_NAME(LocalConsent)

  // Where the choice is kept; empty: for this run only.
  std::function<std::string()> storagePath;
  // The region assumed when no debug geography applies ("EEA" or "notEEA"):
  // unknown on a machine without a network, so the player is asked.
  DebugGeography homeGeography = DebugGeography::EEA;

  void onCreated() override;
  void onFrameStep() override;

  void Update(const ConsentRequestParameters& parameters, ConsentCallback onUpdated) override;
  bool IsConsentFormAvailable() const override;
  ConsentStatus GetConsentStatus() const override { return status_; }
  void LoadConsentForm(
      std::function<void(std::shared_ptr<ConsentForm>, const std::string& error)> done) override;
  void ShowPrivacyOptionsForm(ConsentCallback onClosed) override;
  bool PersonalisedAllowed() const override { return choice_.value_or(false); }

  // Called by the dialog: stores the choice; returns "" or why it could not be kept.
  std::string choose(bool personalised);
  void showDialog(ConsentCallback onClosed);
  bool dialogShown() const;

 private:
  void readChoice();
  void later(std::function<void()> step) { due_.push_back(std::move(step)); }

  DebugGeography geography_ = DebugGeography::Disabled;
  ConsentStatus status_ = ConsentStatus::Unknown;
  std::optional<bool> choice_;
  std::vector<std::function<void()>> due_;
  Ref<ConsentDialog> dialog_;
};

}  // namespace rf
