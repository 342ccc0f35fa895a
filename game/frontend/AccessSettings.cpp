/*
 * Flips stored comfort preferences and mirrors them in the row labels. A toggle writes the
 * preference first and then calls refresh, which reads the stored values back, so the labels show
 * what was saved. The privacy button goes to the consent service instead and reports through its
 * own message line.
 */
#include "game/frontend/AccessSettings.hpp"

#include <string>

#include "engine/core/World.hpp"
#include "game/cameras/CameraComfort.hpp"
#include "game/services/ConsentService.hpp"
#include "game/state/Prefs.hpp"

namespace rf {

namespace {

// Any non-zero value counts as on and is stored as 0 by the next toggle.
void toggle(World& w, const keys::IntKey& key) { writePref(w, key, readPref(w, key) != 0 ? 0 : 1); }

const char* onOff(World& w, const keys::IntKey& key) { return readPref(w, key) != 0 ? "ON" : "OFF"; }

}  // namespace

AccessSettings::AccessSettings() {
  expose("toggleRumble", [this] { toggleRumble(); });
  expose("toggleReduceMotion", [this] { toggleReduceMotion(); });
  expose("toggleColourBlind", [this] { toggleColourBlind(); });
  expose("privacyOptions", [this] { privacyOptions(); });
}

void AccessSettings::onStarted() { refresh(); }

void AccessSettings::onEnabled() {
  // Enabling before the start is skipped because onStarted does the first refresh itself.
  if (started()) refresh();
}

void AccessSettings::toggleRumble() {
  toggle(world(), keys::Rumble);
  refresh();
}

void AccessSettings::toggleReduceMotion() {
  toggle(world(), keys::reducemotion);
  // Runs after the write so that the new choice takes effect without waiting for a scene to start.
  applyCameraComfort(world());
  refresh();
}

void AccessSettings::toggleColourBlind() {
  toggle(world(), keys::colourblind);
  refresh();
}

void AccessSettings::privacyOptions() {
  ConsentService* consent = world().service<ConsentService>();
  if (!consent) {
    if (Text* t = privacyMessage.get()) t->text = "Privacy options are not available right now.";
    return;
  }
  if (Text* t = privacyMessage.get()) t->text = "";
  // The callback holds a Ref rather than a bare this, because the page may be gone by the time the
  // form answers.
  consent->ShowPrivacyOptionsForm([self = Ref<AccessSettings>(*this)](const std::string& error) {
    if (!self) return;
    if (Text* t = self->privacyMessage.get())
      t->text = error.empty() ? "Your privacy choice is saved." : "Privacy options: " + error;
  });
}

void AccessSettings::refresh() {
  if (Text* t = rumbleText.get()) t->text = onOff(world(), keys::Rumble);
  if (Text* t = motionText.get()) t->text = onOff(world(), keys::reducemotion);
  if (Text* t = colourText.get()) t->text = onOff(world(), keys::colourblind);
}

}  // namespace rf
