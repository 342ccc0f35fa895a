/*
 * Shows the stored avatar and name on a small profile view and stores new choices. Enabling fills
 * the view from the prefs, and the two exposed handlers write back to the same keys as the menu's
 * profile page. Separately, each frame compares the in-race name with the last one logged.
 */
#include "game/frontend/avatarnamescript.hpp"

#include "engine/automation/Services.hpp"
#include "engine/core/World.hpp"
#include "game/frontend/ProfileRules.hpp"
#include "game/state/Prefs.hpp"

namespace rf {

avatarnamescript::avatarnamescript() {
  expose("doneButton", [this] { doneButton(); });
  exposeInt("avatarclicked", [this](int i) { avatarclicked(std::to_string(i)); });
}

void avatarnamescript::onEnabled() {
  applyLookAt(selectedavatar.get(), avatars, readPref(world(), keys::avatar));
  if (Text* p = placeholdertext.get()) p->text = readPref(world(), keys::playername);
}

// The stored name goes to the diagnostic log when it changes; a line every
// frame would fill the log file for nothing.
void avatarnamescript::onFrameStep() {
  const std::string name = readPref(world(), keys::playernameInRace);
  // logged_ is needed for the first pass: an empty stored name would equal the initial loggedName_
  // and never be logged.
  if (logged_ && name == loggedName_) return;
  if (DiagnosticLog* log = world().service<DiagnosticLog>()) log->write(name);
  loggedName_ = name;
  logged_ = true;
}

void avatarnamescript::avatarclicked(const std::string& buttonName) {
  const std::optional<int> i = avatarIndexNamed(buttonName, static_cast<int>(avatars.size()));
  if (!i) return;
  applyLookAt(selectedavatar.get(), avatars, *i);
  writePref(world(), keys::avatar, *i);
}

void avatarnamescript::doneButton() {
  const InputField* field = inputfieldtext.get();
  if (field && longEnoughName(field->text())) writePref(world(), keys::playername, field->text());
  // Reads the stored name back, so after a name that is too short the placeholder still shows the
  // one in force.
  if (Text* p = placeholdertext.get()) p->text = readPref(world(), keys::playername);
}

}  // namespace rf
