#pragma once
#include <string>
#include <vector>

#include "engine/core/Behaviour.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/Ref.hpp"
#include "engine/ui/Ui.hpp"

namespace rf {

// The menu manager. For now only its cross-scene selection lives here: the
// level and car the race is to drive, and the menu's rewarded-video requests.
class Mainmenu : public Behaviour {
 public:
  RF_TYPE_NAME(Mainmenu)

  // Level being played, 1..30 in the level modes; free mode leaves it as it is.
  static int lvlnumber;
  // Car index 0..5 on show in the garage and driven in the race.
  static int OnDisplayCar;
  static int LastselectedCar;
  static Ref<Mainmenu> instance;
  static bool iswvforcoins;
  static bool iswvforlvlskip;
  static bool iswvforcar2;

  Mainmenu();

  // ---- Profile and daily-reward payments (MainmenuProfile.cpp) ----
  // A picture the game draws: a sprite of the renderer in a colour.
  struct Picture {
    std::string sprite;
    Vec4 colour{1.0f};
  };
  ObjRef Mainmenu_panel;
  ObjRef AvatarnNamePanel;
  std::vector<Picture> avatars;
  Ref<Image> selectedavatar;
  Ref<InputField> inputfieldtext;   // the name as typed
  Ref<InputField> placeholdertext;  // its placeholder shows the stored name
  Ref<Image> MMavatar;
  Ref<Text> MMavatarname;
  std::vector<ObjRef> avatarSelectors;
  Ref<InputField> userNameInput;
  ObjRef nameclosebtn, namesavebtn, nameapplybutton;

  // An avatar button, named by its index in `avatars`, was pressed.
  void avatarclicked(const std::string& buttonName);
  void doneButton();
  void changeButton();
  void OnNameField_changed();
  // The profile on the main menu page and the profile page's frame, from the store.
  void showStoredProfile();
  // "avatarname": opens the profile page on the stored name and avatar.
  void openProfilePage();
  // dailyreward1 .. dailyreward10: the n-th claim pays 2500 * n coins.
  void payDailyReward(int n);
  static constexpr int kDailyRewardStep = 2500;

 private:
  void exposeProfileHandlers();
  void showSelector(int index);
  void saveTypedName();
  // ---- end of profile and daily-reward payments ----
};

}  // namespace rf
