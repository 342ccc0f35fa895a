/*
 * Runs the main menu from its start to the moment the player takes over, and holds the static
 * state that outlives a menu scene. Starting tops up the coins and launches a sequence that waits
 * behind the loading panel, fills in first-run settings, and then chooses between the main panel
 * and a level grid. The garage car and the profile are set up last, the car from LastselectedCar,
 * which the first start of a run may take from the preferences. Buttons arrive later as command
 * words, looked up in a table built by the constructor.
 */
#include "game/frontend/Mainmenu.hpp"

#include <algorithm>

#include "engine/core/GameObject.hpp"
#include "engine/core/StaticState.hpp"
#include "engine/core/World.hpp"
#include "engine/platform/Platform.hpp"
#include "game/frontend/ShowroomAnimation.hpp"
#include "game/services/AdController.hpp"
#include "game/services/AnalyticsBootstrap.hpp"
#include "game/state/Prefs.hpp"

namespace rf {

int Mainmenu::lvlnumber = 0;
int Mainmenu::OnDisplayCar = 0;
int Mainmenu::LastselectedCar = 0;
Ref<Mainmenu> Mainmenu::instance;
bool Mainmenu::iswvforcoins = false;
bool Mainmenu::iswvforlvlskip = false;
bool Mainmenu::iswvforcar2 = false;
bool Mainmenu::carChoiceRestored = false;

namespace {

// Registered with the definitions, so whatever links the fields also resets them.
const bool registered = [] {
  StaticState::add("Mainmenu.lvlnumber", Mainmenu::lvlnumber);
  StaticState::add("Mainmenu.OnDisplayCar", Mainmenu::OnDisplayCar);
  StaticState::add("Mainmenu.LastselectedCar", Mainmenu::LastselectedCar);
  StaticState::add("Mainmenu.iswvforcoins", Mainmenu::iswvforcoins);
  StaticState::add("Mainmenu.iswvforlvlskip", Mainmenu::iswvforlvlskip);
  StaticState::add("Mainmenu.iswvforcar2", Mainmenu::iswvforcar2);
  // These two are reset by hand. Clearing carChoiceRestored lets the next run read the stored car
  // again; left true, it would make restoreCarChoice return at once.
  StaticState::addReset([] {
    Mainmenu::instance = nullptr;
    Mainmenu::carChoiceRestored = false;
  });
  return true;
}();

// Every menu start tops the balance up to this; a richer player keeps the rest.
constexpr int kStartingCoins = 100000;

}  // namespace

// The handlers and table rows capture `this` and read the fields when they run, so they can be
// built here before the scene has filled the fields in.
Mainmenu::Mainmenu() {
  exposeHandlers();
  exposeProfileHandlers();
  buildCommandTable();
}

// The strings are what callers use to reach these methods. "loadlevels" and "HideCongratsMessage"
// are also passed to invoke for delayed calls, so renaming one means changing it in both places.
void Mainmenu::exposeHandlers() {
  expose("mystartfunction", [this] { startSequence(mystartfunction()); });
  expose("levelsCheckMode1", [this] { levelsCheckMode1(); });
  expose("levelsCheckMode2", [this] { levelsCheckMode2(); });
  exposeInt("LevelsSelection", [this](int level) { LevelsSelection(level); });
  expose("loadlevels", [this] { loadlevels(); });
  expose("giveNextLevel", [this] { giveNextLevel(); });
  expose("givecar2", [this] { givecar2(); });
  expose("Givemorecoins", [this] { Givemorecoins(); });
  expose("showCongratsMessage", [this] { showCongratsMessage(); });
  expose("HideCongratsMessage", [this] { HideCongratsMessage(); });
  exposeCommand("Mainmenu_Buttons", [this](const std::string& word) { Mainmenu_Buttons(word); });
}

void Mainmenu::setActive(const ObjRef& object, bool active) {
  if (object) object->setActive(active);
}

void Mainmenu::sendEvent(const std::string& name) { AnalyticsBootstrap::send(name); }

// The caller's flag records which reward was asked for. It is raised before the ad request so that
// it is already set while ShowRewardedAd runs; the start sequence lowers the three flags again.
void Mainmenu::askForVideo(bool& flag) {
  flag = true;
  if (AdController::Instance) AdController::Instance->ShowRewardedAd();
}

// Empty entries and cars without a ShowroomAnimation are skipped.
void Mainmenu::setAnimations(bool on) {
  for (const ObjRef& car : Cars)
    if (car)
      if (auto* animation = car->get<ShowroomAnimation>()) animation->setEnabled(on);
}

void Mainmenu::onStarted() {
  // The balance used to be overwritten with the starting amount on every
  // visit, which took coins away from anyone who had more.
  if (readPref(world(), keys::coins) < kStartingCoins) writePref(world(), keys::coins, kStartingCoins);
  // Set before the sequence begins, since the menu should run at normal speed whatever scale was
  // in force earlier.
  world().setTimeScale(1.0f);
  startSequence(mystartfunction());
}

// Rereads the balance each frame, so purchases and rewards show up without having to notify the
// labels.
void Mainmenu::onFrameStep() {
  const std::string balance = std::to_string(readPref(world(), keys::coins));
  for (const Ref<Text>& text : coinsText)
    if (text) text->text = balance;
}

// Runs in two parts: the loading panel goes up at once, and the rest follows after a one-second
// wait. `instance` is assigned in the second part, so code that uses it during that second may
// still find it empty.
Sequence Mainmenu::mystartfunction() {
  setActive(RemoveLoadingPanel, true);
  co_await wait(1.0f);
  setActive(RemoveLoadingPanel, false);
  if (readPref(world(), keys::comefirst) == 0) setActive(AvatarnNamePanel, true);
  // First-run setup: both volumes go to full once, and `ft` then marks it done, so later starts
  // keep the player's own values.
  if (readPref(world(), keys::ft) == 0) {
    writePref(world(), keys::musicvalue, 1.0f);
    writePref(world(), keys::soundvalue, 1.0f);
    writePref(world(), keys::ft, 1);
  }
  setActive(Mainmenu_panel, true);
  instance = this;
  if (Platform* p = world().service<Platform>()) p->setNeverSleep(true);
  iswvforcoins = iswvforlvlskip = iswvforcar2 = false;
  levelsCheckMode1();
  levelsCheckMode2();
  // A one-time request to skip the main panel. It is cleared as it is read; otherwise each later
  // menu start would open the level grid again.
  if (readPref(world(), keys::nextToLevel) == 1) {
    writePref(world(), keys::nextToLevel, 0);
    setActive(Mainmenu_panel, false);
    setActive(CarSelection_panel, false);
    setAnimations(false);
    openLevelGrid(readPref(world(), keys::Mode));
  }
  // Must come before the next line, which derives the car on show from LastselectedCar. The clamp
  // keeps that index within 0 to 5.
  restoreCarChoice();
  OnDisplayCar = std::clamp(LastselectedCar, 0, kCarCount - 1);
  showOnlyCar(OnDisplayCar);
  setActive(UnlockMessage, false);
  if (buytext) buytext->gameObject().setActive(false);
  setActive(playbutton, true);
  showProfile();
}

// The confirmed car used to live only for a run of the program, so every
// restart quietly put the player back in car 0, bought cars or not. The first
// menu start of a run takes the stored choice back, if that car is unlocked.
void Mainmenu::restoreCarChoice() {
  if (carChoiceRestored) return;
  // Set before the stored value is judged, so an unusable choice is not tried again, and later
  // menu visits in this run keep the car confirmed in the meantime.
  carChoiceRestored = true;
  const int stored = readPref(world(), keys::selectedcar);
  // 0 needs no restoring because a run already starts there. The range is tested before carLocked,
  // so the unlock key is looked up just for real car indices.
  if (stored > 0 && stored < kCarCount && !carLocked(stored)) LastselectedCar = stored;
}

// Straight back to where the player picks the next level (or road, in free mode).
void Mainmenu::openLevelGrid(int mode) {
  // The two level grids share the same space in the flow, so one is hidden before the other is
  // shown. A mode that matches none of the three leaves the panels as they are.
  if (mode == keys::TimeMode) {
    setActive(LevelSelection_panel_fuel, false);
    setActive(LevelSelection_panel_time, true);
    setLevelScrollbars();
  } else if (mode == keys::FuelMode) {
    setActive(LevelSelection_panel_time, false);
    setActive(LevelSelection_panel_fuel, true);
    setLevelScrollbars();
  } else if (mode == keys::FreeMode) {
    setActive(LevelSelection_panel_time, false);
    setActive(LevelSelection_panel_fuel, false);
    setActive(EnvironmentSelectionPanel, true);
  }
}

// Hides the whole list first and then shows one, so two cars cannot be visible together; an index
// outside the list leaves none showing.
void Mainmenu::showOnlyCar(int car) {
  for (const ObjRef& c : Cars) setActive(c, false);
  if (car >= 0 && car < static_cast<int>(Cars.size())) setActive(Cars[static_cast<size_t>(car)], true);
}

void Mainmenu::showProfile() {
  const int avatar = readPref(world(), keys::avatar);
  // An avatar index outside the list leaves both pictures unchanged, while the name and the
  // selector marks below are still updated.
  if (avatar >= 0 && avatar < static_cast<int>(avatars.size())) {
    const ImageLook& look = avatars[static_cast<size_t>(avatar)];
    if (selectedavatar) look.applyTo(*selectedavatar);
    if (MMavatar) look.applyTo(*MMavatar);
  }
  const std::string name = readPref(world(), keys::playername);
  if (placeholdertext) placeholdertext->text = name;
  if (MMavatarname) MMavatarname->text = name;
  for (size_t i = 0; i < avatarSelectors.size(); ++i)
    setActive(avatarSelectors[i], static_cast<int>(i) == avatar);
}

}  // namespace rf
