// The menu's profile page (avatar and name) and the coins of the daily rewards.
#include <string>

#include "engine/core/GameObject.hpp"
#include "game/frontend/Mainmenu.hpp"
#include "game/frontend/ProfileRules.hpp"
#include "game/state/Prefs.hpp"

namespace rf {

void Mainmenu::exposeProfileHandlers() {
  expose("doneButton", [this] { doneButton(); });
  expose("changeButton", [this] { changeButton(); });
  expose("OnNameField_changed", [this] { OnNameField_changed(); });
  exposeInt("avatarclicked", [this](int i) { avatarclicked(std::to_string(i)); });
  for (int n = 1; n <= 10; ++n) expose("dailyreward" + std::to_string(n), [this, n] { payDailyReward(n); });
}

void Mainmenu::avatarclicked(const std::string& buttonName) {
  const std::optional<int> i = avatarIndexNamed(buttonName, static_cast<int>(avatars.size()));
  if (!i) return;
  applyLookAt(selectedavatar.get(), avatars, *i);
  writePref(world(), keys::avatar, *i);
  showSelector(*i);
}

void Mainmenu::showSelector(int index) {
  for (size_t i = 0; i < avatarSelectors.size(); ++i)
    setActive(avatarSelectors[i], static_cast<int>(i) == index);
}

void Mainmenu::saveTypedName() {
  // The buttons only show for a name of two characters or more; a shorter one
  // (a script, a field emptied after the check) never replaces the stored name.
  const InputField* field = inputfieldtext.get();
  if (field && longEnoughName(field->text())) writePref(world(), keys::playername, field->text());
  const std::string name = readPref(world(), keys::playername);
  if (Text* p = placeholdertext.get()) p->text = name;
  applyLookAt(MMavatar.get(), avatars, readPref(world(), keys::avatar));
  if (Text* t = MMavatarname.get()) t->text = name;
}

void Mainmenu::doneButton() {
  saveTypedName();
  setActive(AvatarnNamePanel, false);
  if (readPref(world(), keys::comefirst) == 0) writePref(world(), keys::comefirst, 1);
}

void Mainmenu::changeButton() { saveTypedName(); }

void Mainmenu::OnNameField_changed() {
  const InputField* field = userNameInput.get();
  const bool longEnough = field && longEnoughName(field->text());
  setActive(nameapplybutton, longEnough);
  setActive(namesavebtn, longEnough);
  setActive(nameclosebtn, longEnough);
  showNamePlaceholder();
}

// The placeholder shows the stored name while nothing is typed.
void Mainmenu::showNamePlaceholder() {
  if (Text* p = placeholdertext.get())
    p->gameObject().setActive(!userNameInput || userNameInput->text().empty());
}

void Mainmenu::payDailyReward(int n) {
  writePref(world(), keys::coins, readPref(world(), keys::coins) + kDailyRewardStep * n);
  setActive(Mainmenu_panel, true);
}

}  // namespace rf
