#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace rf {

// The consent component of the video service, as the game sees it. Every
// callback reaches the game on the main thread; an empty error means success.

enum class DebugGeography { Disabled, EEA, NotEEA };

struct ConsentDebugSettings {
  DebugGeography geography = DebugGeography::Disabled;
  std::vector<std::string> testDeviceHashedIds;  // the debug geography applies to these devices only
};

struct ConsentRequestParameters {
  bool tagForUnderAgeOfConsent = false;
  ConsentDebugSettings debugSettings;
};

enum class ConsentStatus { Unknown, NotRequired, Required, Obtained };

using ConsentCallback = std::function<void(const std::string& error)>;

class ConsentForm {
 public:
  virtual ~ConsentForm() = default;
  virtual void Show(ConsentCallback onClosed) = 0;
};

class ConsentService {
 public:
  virtual ~ConsentService() = default;
  virtual void Update(const ConsentRequestParameters& parameters, ConsentCallback onUpdated) = 0;
  virtual bool IsConsentFormAvailable() const = 0;
  virtual ConsentStatus GetConsentStatus() const = 0;
  virtual void LoadConsentForm(
      std::function<void(std::shared_ptr<ConsentForm>, const std::string& error)> done) = 0;
  // The player's later change of mind (the settings page): the form again, whatever the status.
  virtual void ShowPrivacyOptionsForm(ConsentCallback onClosed) = 0;
  // Whether the player allowed videos chosen from how they play.
  virtual bool PersonalisedAllowed() const = 0;
};

}  // namespace rf
