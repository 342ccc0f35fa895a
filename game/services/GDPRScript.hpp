#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Behaviour.hpp"
#include "game/services/ConsentService.hpp"

namespace rf {

// Asks for the player's consent at start-up, through the run's consent
// service, independently of the video controller. Failures only log.
class GDPRScript : public Behaviour {
 public:
  RF_TYPE_NAME(GDPRScript)

  // Settings (the [consent] table of the configuration).
  DebugGeography debugGeography = DebugGeography::EEA;
  std::vector<std::string> testDeviceIds;

  std::shared_ptr<ConsentForm> _consentForm;

  void onCreated() override;
  void onStarted() override;

  void OnConsentInfoUpdated(const std::string& error);
  void LoadConsentForm();
  void OnLoadConsentForm(std::shared_ptr<ConsentForm> form, const std::string& error);
  void OnShowForm(const std::string& error);

 private:
  ConsentService* service() const;
  void logError(const std::string& what, const std::string& error);
};

}  // namespace rf
