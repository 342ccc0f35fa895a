#pragma once
#include <string>
#include <vector>

#include "engine/core/Behaviour.hpp"
#include "engine/core/Ref.hpp"
#include "engine/ui/Ui.hpp"
#include "game/frontend/ImageLook.hpp"

namespace rf {

// The menu manager of "MainMenu": its start sequence, the coin display and the
// command handler every menu button calls with a command word, plus the level
// grids and the garage. The scene fills in every instance field.
class Mainmenu : public Behaviour {
 public:
  RF_TYPE_NAME(Mainmenu)
  Mainmenu();

  // --- cross-scene state (reset when a run of the application starts)
  // Level being played, 1..30 in the level modes; free mode leaves it as it is.
  static int lvlnumber;
  // Car index 0..5 on show in the garage and driven in the race.
  static int OnDisplayCar;
  static int LastselectedCar;
  static Ref<Mainmenu> instance;
  static bool iswvforcoins;
  static bool iswvforlvlskip;
  static bool iswvforcar2;
  // The stored car choice was read this run (the static choice starts at car 0 every run).
  static bool carChoiceRestored;

  static constexpr int kCarCount = 6;
  static constexpr int kLevelCount = 30;
  static constexpr int kLastProgress = kLevelCount - 1;
  static constexpr float kScrollPerLevel = 0.038f;

  // --- panels
  ObjRef Mainmenu_panel;
  ObjRef CarSelection_panel;
  ObjRef ModeSelectionPanel;
  ObjRef EnvironmentSelectionPanel;
  ObjRef LevelSelection_panel_time;
  ObjRef LevelSelection_panel_fuel;
  ObjRef Loading_panel;
  ObjRef Setting_panel;
  ObjRef Quit_panel;
  ObjRef AvatarnNamePanel;
  ObjRef RemoveLoadingPanel;

  // --- garage
  ObjRef mainCars;
  std::vector<ObjRef> Cars;              // car models by car index
  std::vector<ObjRef> Player_particles;  // effect objects by car index
  ObjRef UnlockMessage;
  Ref<Text> buytext;
  std::vector<int> cars_Prices;  // entry j - 1: price of car j in coins
  ObjRef playbutton;
  ObjRef congratsobj;
  ObjRef notenough_panel;
  ObjRef car1watchrewardbttn;

  // --- level grids
  ObjRef levelsObject_Time;
  ObjRef levelsObject_Fuel;
  ImageLook activelvl;  // the newest playable level
  ImageLook playedlvl;  // every other button
  Ref<Scrollbar> TimeSB;
  Ref<Scrollbar> FuelSB;

  // --- profile
  std::vector<ImageLook> avatars;
  Ref<Image> selectedavatar;
  Ref<InputField> inputfieldtext;
  Ref<Text> placeholdertext;
  Ref<Image> MMavatar;
  Ref<Text> MMavatarname;
  std::vector<ObjRef> avatarSelectors;
  Ref<InputField> userNameInput;
  ObjRef nameclosebtn;
  ObjRef namesavebtn;
  ObjRef nameapplybutton;

  // --- coin display
  std::vector<Ref<Text>> coinsText;

  // --- scene values
  std::string storePageUrl;      // "share" and "rateus"
  std::string developerPageUrl;  // "more"
  std::string shareTitle = "Roadflick";

  // --- lifecycle
  void onStarted() override;
  void onFrameStep() override;
  void reflect(FieldVisitor& v) override;

  Sequence mystartfunction();
  void Mainmenu_Buttons(const std::string& button);

  // --- level grids
  void levelsCheckMode1();
  void levelsCheckMode2();
  void LevelsSelection(int levelnumber);
  void loadlevels();
  void giveNextLevel();
  void setLevelScrollbars();

  // --- garage
  void showLockState();
  void browseCars(int step);
  void purchase();
  void givecar2();
  void Givemorecoins();
  void showCongratsMessage();
  void HideCongratsMessage();

  // ---- Profile and daily-reward payments (MainmenuProfile.cpp) ----
  // An avatar button, named by its index in `avatars`, was pressed.
  void avatarclicked(const std::string& buttonName);
  void doneButton();
  void changeButton();
  void OnNameField_changed();
  // dailyreward1 .. dailyreward10: the n-th claim pays 2500 * n coins.
  void payDailyReward(int n);
  static constexpr int kDailyRewardStep = 2500;
  // ---- end of profile and daily-reward payments ----

 private:
  void buildCommandTable();
  void exposeHandlers();
  void redrawGrid(const ObjRef& grid, int progress);
  void showProfile();
  void exposeProfileHandlers();
  void showSelector(int index);
  void saveTypedName();
  void showNamePlaceholder();
  void openLevelGrid(int mode);
  void showOnlyCar(int car);
  void restoreCarChoice();

  // Shared steps of the command table.
  void garageShow();
  void carRefresh(bool animationsOn);
  void levelPanelOpen(const ObjRef& panel);
  void freeModeStart();
  void chooseEnvironment(int env);

  static void setActive(const ObjRef& object, bool active);
  // Car 0 has no key and is never locked.
  bool carLocked(int car);
  void setAnimations(bool on);
  void sendEvent(const std::string& name);
  void askForVideo(bool& flag);

  struct CommandRow {
    std::string word;
    std::function<void()> run;
    const char* event = nullptr;  // sent after the effects
  };
  std::vector<CommandRow> commands_;
};

}  // namespace rf
