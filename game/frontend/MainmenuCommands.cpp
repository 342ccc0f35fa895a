// The menu's buttons: one command word each, compared in table order.
#include "engine/core/GameObject.hpp"
#include "engine/core/World.hpp"
#include "engine/platform/Platform.hpp"
#include "game/frontend/Mainmenu.hpp"
#include "game/frontend/Volumecontroller.hpp"
#include "game/state/Prefs.hpp"

namespace rf {

namespace {

// Does nothing when no volume controller exists, so the settings commands still work on their
// panels and preferences.
void volumesAgain() {
  if (Volumecontroller::instance) Volumecontroller::instance->setagain();
}

Platform* platformOf(World& w) { return w.service<Platform>(); }

}  // namespace

// Runs the first row whose word matches exactly and stops there; an unknown word does nothing. The
// row's analytics event, if it has one, goes out after its action has finished.
void Mainmenu::Mainmenu_Buttons(const std::string& button) {
  for (const CommandRow& row : commands_) {
    if (row.word != button) continue;
    row.run();
    if (row.event) sendEvent(row.event);
    return;
  }
}

void Mainmenu::garageShow() {
  setActive(CarSelection_panel, true);
  // The video button concerns car 1, so its state is recomputed just when that car is on show; for
  // another car it is left as it was.
  if (OnDisplayCar == 1) setActive(car1watchrewardbttn, carLocked(1));
}

// Switches the parent of the cars off and on again, so the objects under it go through a disable
// and enable. The animations are set last, after that cycle. Passing false stops them but leaves
// the effect objects as they were.
void Mainmenu::carRefresh(bool animationsOn) {
  setActive(mainCars, false);
  setActive(mainCars, true);
  if (animationsOn) {
    // Clears the effects of cars browsed earlier before lighting the one for the car on show; a
    // car with no effect entry simply gets none.
    for (const ObjRef& effect : Player_particles) setActive(effect, false);
    if (OnDisplayCar >= 0 && OnDisplayCar < static_cast<int>(Player_particles.size()))
      setActive(Player_particles[static_cast<size_t>(OnDisplayCar)], true);
  }
  setAnimations(animationsOn);
}

void Mainmenu::setLevelScrollbars() {
  // Scrolls in proportion to progress so the newest levels come into view: a progress of 10 gives
  // 10 * 0.038 = 0.38. Both bars are set whichever grid is open.
  if (TimeSB) TimeSB->setValue(static_cast<float>(readPref(world(), keys::levelstime)) * kScrollPerLevel);
  if (FuelSB) FuelSB->setValue(static_cast<float>(readPref(world(), keys::levelsfuel)) * kScrollPerLevel);
}

// The panel is activated before its scrollbar is set, so the value is given to a bar that is
// already showing.
void Mainmenu::levelPanelOpen(const ObjRef& panel) {
  setActive(panel, true);
  setLevelScrollbars();
}

// Free mode has no level grid, so choosing a road leads straight to loading. The loading panel
// stays up for four seconds before "loadlevels" is called through its exposed name.
void Mainmenu::freeModeStart() {
  if (readPref(world(), keys::Mode) != 2) return;
  setActive(Loading_panel, true);
  invoke("loadlevels", 4.0f);
}

void Mainmenu::chooseEnvironment(int env) {
  // Stored before the branches below, because in free mode this choice leads directly to the
  // delayed load. The mode it is combined with was stored by the mode button pressed earlier.
  writePref(world(), keys::Env, env);
  setActive(EnvironmentSelectionPanel, false);
  const int mode = readPref(world(), keys::Mode);
  if (mode == 0) {
    setActive(LevelSelection_panel_fuel, false);
    levelPanelOpen(LevelSelection_panel_time);
  } else if (mode == 1) {
    setActive(LevelSelection_panel_time, false);
    levelPanelOpen(LevelSelection_panel_fuel);
  } else if (mode == 2) {
    freeModeStart();
  }
}

// Builds the rows that Mainmenu_Buttons searches. The small factories below make the actions that
// differ in one number, and a row's third entry is the event sent after its action.
void Mainmenu::buildCommandTable() {
  auto chooseMode = [this](int mode) {
    // The returned action takes `mode` by value because it runs long after chooseMode has
    // returned; a reference would dangle.
    return [this, mode] {
      writePref(world(), keys::Mode, mode);
      setActive(ModeSelectionPanel, false);
      setActive(EnvironmentSelectionPanel, true);
    };
  };
  auto chooseEnv = [this](int env) { return [this, env] { chooseEnvironment(env); }; };
  // Rows that use this helper capture a copy of it, since the local one is gone once the table has
  // been built.
  auto copyVolumes = [this](keys::FloatKey from, keys::FloatKey to) {
    writePref(world(), to, readPref(world(), from));
  };
  commands_ = {
      {"playmenu",
       [this] {
         setActive(Mainmenu_panel, false);
         setActive(CarSelection_panel, true);
         setActive(car1watchrewardbttn, false);
         carRefresh(true);
       },
       "LetsStart_Button_clicked"},
      {"dailyreward", [this] { setActive(Mainmenu_panel, false); }},
      {"share",
       [this] {
         if (Platform* p = platformOf(world())) p->share(shareTitle + "\n" + storePageUrl);
       }},
      {"more",
       [this] {
         if (Platform* p = platformOf(world())) p->openUrl(developerPageUrl);
       }},
      {"settings",
       [this, copyVolumes] {
         setActive(Mainmenu_panel, false);
         setActive(Setting_panel, true);
         volumesAgain();
         // The settings page edits the MusicVolpp and SoundVolpp values, and opening it starts
         // them from the kept musicvalue and soundvalue.
         copyVolumes(keys::musicvalue, keys::MusicVolpp);
         copyVolumes(keys::soundvalue, keys::SoundVolpp);
         volumesAgain();
       }},
      {"settingcancel",
       [this, copyVolumes] {
         // Cancel overwrites the edited values with the kept ones. With musicvalue 0.8 and
         // MusicVolpp 0.3, both end at 0.8. The controller is told after the copies, so that it
         // works from the restored values.
         copyVolumes(keys::musicvalue, keys::MusicVolpp);
         copyVolumes(keys::soundvalue, keys::SoundVolpp);
         volumesAgain();
         setActive(Setting_panel, false);
         setActive(Mainmenu_panel, true);
       }},
      {"settingapply",
       [this, copyVolumes] {
         // The copy runs the other way round from cancel: with musicvalue 0.8 and MusicVolpp 0.3,
         // both end at 0.3.
         copyVolumes(keys::MusicVolpp, keys::musicvalue);
         copyVolumes(keys::SoundVolpp, keys::soundvalue);
         volumesAgain();
         setActive(Setting_panel, false);
         setActive(Mainmenu_panel, true);
       }},
      {"rateus",
       [this] {
         if (Platform* p = platformOf(world())) p->openUrl(storePageUrl);
       }},
      {"quit",
       [this] {
         setActive(Mainmenu_panel, false);
         setActive(Quit_panel, true);
       }},
      {"avatarname",
       [this] {
         setActive(AvatarnNamePanel, true);
         const std::string name = readPref(world(), keys::playername);
         // Fills both the placeholder and the editable text with the stored name, so the panel
         // opens on the current profile instead of on something typed earlier.
         if (placeholdertext) placeholdertext->text = name;
         if (inputfieldtext) inputfieldtext->setText(name);
         const int avatar = readPref(world(), keys::avatar);
         for (size_t i = 0; i < avatarSelectors.size(); ++i)
           setActive(avatarSelectors[i], static_cast<int>(i) == avatar);
       }},
      {"levelsback",
       [this] {
         setActive(EnvironmentSelectionPanel, true);
         // Closes both grids without asking which mode is active; hiding one that is already
         // hidden does no harm.
         setActive(LevelSelection_panel_time, false);
         setActive(LevelSelection_panel_fuel, false);
       }},
      {"modesback",
       [this] {
         // Leaves the garage visible before the mode panel closes, then restarts the car
         // animations that "carselectionplay" stopped.
         garageShow();
         setActive(ModeSelectionPanel, false);
         carRefresh(true);
       }},
      {"modeone", chooseMode(0), "time_mode_selected"},
      {"modetwo", chooseMode(1), "fuel_mode_selected"},
      {"modethree", chooseMode(2), "infinity_mode_selected"},
      {"environmentback",
       [this] {
         setActive(ModeSelectionPanel, true);
         setActive(EnvironmentSelectionPanel, false);
       }},
      {"envone", chooseEnv(0), "desert_environment_selected"},
      {"envtwo", chooseEnv(1), "snow_environment_selected"},
      {"envthree", chooseEnv(2), "city_environment_selected"},
      {"dailyrewardback", [this] { setActive(Mainmenu_panel, true); }},
      {"no",
       [this] {
         setActive(Quit_panel, false);
         setActive(Mainmenu_panel, true);
       }},
      {"yes",
       [this] {
         if (Platform* p = platformOf(world())) p->quit();
       }},
      {"carselectionback",
       [this] {
         setActive(CarSelection_panel, false);
         setActive(Mainmenu_panel, true);
         carRefresh(false);
       }},
      {"carselectionplay",
       [this] {
         setActive(ModeSelectionPanel, true);
         setActive(CarSelection_panel, false);
         carRefresh(false);
         // Browsing changes OnDisplayCar alone; this is where the choice is confirmed. The static
         // copy serves later menu visits in the same run, and the stored one serves the next run.
         LastselectedCar = OnDisplayCar;
         writePref(world(), keys::selectedcar, LastselectedCar);
       },
       "NextButton_clicked"},
      {"notenoughback", [this] { setActive(notenough_panel, false); }},
      {"wvmorecoins", [this] { askForVideo(iswvforcoins); }},
      {"wvmorelvls", [this] { askForVideo(iswvforlvlskip); }},
      {"wvforcar2", [this] { askForVideo(iswvforcar2); }, "VideoRewardedAd_Clicked"},
      {"carprevious", [this] { browseCars(-1); }},
      {"carnext", [this] { browseCars(1); }},
      {"purchase", [this] { purchase(); }},
  };
}

}  // namespace rf
