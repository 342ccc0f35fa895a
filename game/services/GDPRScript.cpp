/*
 * Runs the consent flow as a chain of callbacks: update the consent information, load the form if
 * one is available, show it if the status is Required, and load again once it closes. Each
 * callback holds a Ref to this component and does nothing if the component is gone. An error
 * reported by any step is logged and ends the chain.
 */
#include "game/services/GDPRScript.hpp"

#include "engine/automation/Services.hpp"
#include "engine/config/Config.hpp"
#include "engine/core/World.hpp"

namespace rf {

namespace {

DebugGeography geographyNamed(const std::string& name, DebugGeography fallback) {
  if (name == "EEA") return DebugGeography::EEA;
  if (name == "notEEA") return DebugGeography::NotEEA;
  if (name == "disabled") return DebugGeography::Disabled;
  return fallback;
}

}  // namespace

void GDPRScript::onCreated() {
  const Config* config = world().service<Config>();
  if (!config) return;
  // Names match by exact case: "eea" fits none of them and keeps the field's current value, while
  // a missing entry counts as "EEA".
  debugGeography = geographyNamed(config->getString("consent.debugGeography", "EEA"), debugGeography);
  if (config->has("consent.testDeviceIds")) testDeviceIds = config->getStrings("consent.testDeviceIds");
}

ConsentService* GDPRScript::service() const { return world().service<ConsentService>(); }

void GDPRScript::onStarted() {
  ConsentService* consent = service();
  if (!consent) return;
  ConsentRequestParameters parameters;
  parameters.tagForUnderAgeOfConsent = false;
  parameters.debugSettings = {debugGeography, testDeviceIds};
  const Ref<GDPRScript> self(this);
  consent->Update(parameters, [self](const std::string& error) {
    if (GDPRScript* s = self.get()) s->OnConsentInfoUpdated(error);
  });
}

void GDPRScript::logError(const std::string& what, const std::string& error) {
  if (DiagnosticLog* log = world().service<DiagnosticLog>()) log->error(what + ": " + error);
}

void GDPRScript::OnConsentInfoUpdated(const std::string& error) {
  if (!error.empty()) {
    logError("consent information update failed", error);
    return;
  }
  if (service()->IsConsentFormAvailable()) LoadConsentForm();
}

void GDPRScript::LoadConsentForm() {
  const Ref<GDPRScript> self(this);
  service()->LoadConsentForm([self](std::shared_ptr<ConsentForm> form, const std::string& error) {
    if (GDPRScript* s = self.get()) s->OnLoadConsentForm(std::move(form), error);
  });
}

void GDPRScript::OnLoadConsentForm(std::shared_ptr<ConsentForm> form, const std::string& error) {
  if (!error.empty() || !form) {
    logError("consent form failed to load", error.empty() ? "no form" : error);
    return;
  }
  // The member shares ownership of the form, since the parameter ends with this call while the
  // form may still be on show.
  _consentForm = std::move(form);
  if (service()->GetConsentStatus() != ConsentStatus::Required) return;
  const Ref<GDPRScript> self(this);
  _consentForm->Show([self](const std::string& showError) {
    if (GDPRScript* s = self.get()) s->OnShowForm(showError);
  });
}

void GDPRScript::OnShowForm(const std::string& error) {
  if (!error.empty()) {
    logError("consent form failed to show", error);
    return;
  }
  // The new load checks the status again: still Required shows the form once more, while Obtained
  // only stores it and ends the round.
  LoadConsentForm();
}

}  // namespace rf
