/*
 * Hands the menu's fields to a FieldVisitor, each under a fixed name. Single references go through
 * reflectRef, lists through reflectRefs, and plain values such as the prices and page addresses
 * straight to the visitor. The quoted name is what the visitor sees, so renaming a member without
 * its string leaves the two apart.
 */
#include "engine/core/Reflect.hpp"
#include "game/frontend/Mainmenu.hpp"

namespace rf {

void Mainmenu::reflect(FieldVisitor& v) {
  reflectRef(v, "Mainmenu_panel", Mainmenu_panel);
  reflectRef(v, "CarSelection_panel", CarSelection_panel);
  reflectRef(v, "ModeSelectionPanel", ModeSelectionPanel);
  reflectRef(v, "EnvironmentSelectionPanel", EnvironmentSelectionPanel);
  reflectRef(v, "LevelSelection_panel_time", LevelSelection_panel_time);
  reflectRef(v, "LevelSelection_panel_fuel", LevelSelection_panel_fuel);
  reflectRef(v, "Loading_panel", Loading_panel);
  reflectRef(v, "Setting_panel", Setting_panel);
  reflectRef(v, "Quit_panel", Quit_panel);
  reflectRef(v, "AvatarnNamePanel", AvatarnNamePanel);
  reflectRef(v, "RemoveLoadingPanel", RemoveLoadingPanel);

  reflectRef(v, "mainCars", mainCars);
  reflectRefs(v, "Cars", Cars);
  reflectRefs(v, "Player_particles", Player_particles);
  reflectRef(v, "UnlockMessage", UnlockMessage);
  reflectRef(v, "buytext", buytext);
  v.field("cars_Prices", cars_Prices);
  reflectRef(v, "playbutton", playbutton);
  reflectRef(v, "congratsobj", congratsobj);
  reflectRef(v, "notenough_panel", notenough_panel);
  reflectRef(v, "car1watchrewardbttn", car1watchrewardbttn);

  // The children of each grid are its level buttons in order: redrawGrid takes child 0 as level 1.
  reflectRef(v, "levelsObject_Time", levelsObject_Time);
  reflectRef(v, "levelsObject_Fuel", levelsObject_Fuel);
  reflectRef(v, "TimeSB", TimeSB);
  reflectRef(v, "FuelSB", FuelSB);

  reflectRef(v, "selectedavatar", selectedavatar);
  // saveTypedName stores the text of this field, while OnNameField_changed measures userNameInput,
  // so the check and the save agree only when both refer to the same field.
  reflectRef(v, "inputfieldtext", inputfieldtext);
  reflectRef(v, "placeholdertext", placeholdertext);
  reflectRef(v, "MMavatar", MMavatar);
  reflectRef(v, "MMavatarname", MMavatarname);
  // showSelector lights the entry whose index is the chosen avatar's, so this list must keep the
  // order of the avatar pictures.
  reflectRefs(v, "avatarSelectors", avatarSelectors);
  reflectRef(v, "userNameInput", userNameInput);
  reflectRef(v, "nameclosebtn", nameclosebtn);
  reflectRef(v, "namesavebtn", namesavebtn);
  reflectRef(v, "nameapplybutton", nameapplybutton);
  reflectRefs(v, "coinsText", coinsText);

  v.field("storePageUrl", storePageUrl);
  v.field("developerPageUrl", developerPageUrl);
  v.field("shareTitle", shareTitle);
}

}  // namespace rf
