#include "game/frontend/avatarnamescript.hpp"

#include <charconv>

#include "engine/automation/Services.hpp"
#include "engine/core/World.hpp"
#include "engine/ui/Utf8.hpp"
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
  if (logged_ && name == loggedName_) return;
  if (DiagnosticLog* log = world().service<DiagnosticLog>()) log->write(name);
  loggedName_ = name;
  logged_ = true;
}

void avatarnamescript::avatarclicked(const std::string& buttonName) {
  int i = 0;
  const auto [end, ec] = std::from_chars(buttonName.data(), buttonName.data() + buttonName.size(), i);
  if (ec != std::errc() || end != buttonName.data() + buttonName.size()) return;
  if (i < 0 || i >= static_cast<int>(avatars.size())) return;
  applyLookAt(selectedavatar.get(), avatars, i);
  writePref(world(), keys::avatar, i);
}

void avatarnamescript::doneButton() {
  const InputField* field = inputfieldtext.get();
  if (field && utf8::countCodePoints(field->text()) >= 2) writePref(world(), keys::playername, field->text());
  if (Text* p = placeholdertext.get()) p->text = readPref(world(), keys::playername);
}

}  // namespace rf
