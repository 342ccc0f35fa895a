#pragma once
#include <map>
#include <string>
#include <vector>

#include "engine/audio/Audio.hpp"
#include "engine/core/Behaviour.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/World.hpp"
#include "engine/scene/RenderModel.hpp"
#include "engine/ui/Ui.hpp"

namespace rf {

class PlayerMove;

// The race manager of "GPC": sets up the race for the stored selection, runs
// its clock, fuel and lives, stops it behind the continue offers and carries
// out the race pages' buttons. Fields keep the names the scene and the state
// dump use.
class GameManagerGP : public Behaviour {
 public:
  RF_TYPE_NAME(GameManagerGP)
  GameManagerGP();

  // --- cross-scene state (reset when a run of the application starts)
  static Ref<GameManagerGP> instance;
  static bool gamestarted;  // the race is live: traffic moves, road extends, timers count
  static bool iswvforfinishedtime;
  static bool iswvforfinishedfuel;
  static bool iswvforfinishedlife;
  static bool iswvfordoublereward;
  static bool iswvforskiplvlreward;

  // --- player and scene objects
  ObjRef mainplayer;
  std::vector<ObjRef> players;  // car models in garage order
  ObjRef Player_car;
  ObjRef spawnLocation;
  ObjRef cam_one;
  ObjRef startingCutscene;
  std::vector<Ref<Camera>> qualitycheckcam;
  Template finishpoint;
  ObjRef instantiateFinalpoint;
  Template fuelgain, coin_prefab, magnet_prefab, Nos_prefab;
  ObjRef curve_controller;
  Ref<Slider> horizxontalslider, verticalslider;
  float horvalue = 0.0f, vervalue = 0.0f;
  ObjRef goooo;
  Ref<AudioSource> mainsource;
  std::vector<ClipPtr> mainclips;
  ObjRef audiosources;

  // --- panels and HUD
  ObjRef RemoveLoadingPanel;
  ObjRef objectivepanel;
  Ref<Text> ObjectiveText;
  ObjRef Gameplay_panel;
  ObjRef timerobject;
  ObjRef fuelobject;
  Ref<Image> fuelslider;
  ObjRef freeModeBestDistance;
  Ref<Text> bestDistance;
  Ref<Text> reviveText;
  Ref<Image> healthbar;
  Ref<Text> coinshow;
  ObjRef Pause_panel;
  ObjRef timerewardedpanel, fuelrewardedpanel, damagerewardedpanel;
  std::vector<Ref<Text>> totalcashavailable;
  ObjRef Levelfail_panel;
  Ref<Text> nearmissrewardonfail, coinrewardonfail, totalrewardfail;
  ObjRef Levelwin_congrats;
  ObjRef rateuspanel;
  Ref<Image> rateusStars;
  ObjRef dummyrate, rateusbtn;
  ObjRef Levelcomplete_panel;
  Ref<Text> levelRewardText, nearmissrewardoncomplete, coinrewardoncomplete, totalrewardcomplete;
  ObjRef doublereward_btn;
  ObjRef completePopUp;
  ObjRef skiplevelpanel;
  ObjRef LoadingPanel;
  Template coin_animation, health_animation, nearMiss_animation;
  ObjRef MagnetBar;
  Ref<Image> magnetbarstatus;
  ObjRef NosBar;
  Ref<Image> Nosbarstatus;

  // --- scene values
  std::vector<float> fuelvalues;  // fuel fraction used per physics step, entry L - 1 for level L
  std::string storePageUrl;       // the game's store page, opened by "gotorate"

  // --- race state
  int reviveChances = 4;
  int coinreward = 0;
  int lvlReward = 0;
  int totalrewarded = 0;
  int totalrewardedfail = 0;
  bool showonce = false;
  bool isGameComplete = false;
  bool isGameover = false;
  bool notGenerated = false;
  Vec3 temppos{0.0f};
  Quat temprot = identityRotation();

  // --- lifecycle
  void onStarted() override;
  void onFrameStep() override;
  void onPhysicsStep() override;
  void reflect(FieldVisitor& v) override;

  // --- setup and opening (race start)
  void SpawnCar();
  void mystartfunction();
  Sequence WaitForGameStart();
  void startPlacingFuel();
  void startPlacingcoins();
  void startPlacingmagnets();
  void startPlacingNos();
  void changingcurves();

  // --- race loop, failures and continues
  void timefinishedfunc();
  void fuelfinishedfunc();
  void lifefinishedfunc();
  void onCrashwithTraffic();
  void givetimereward();
  void givefuelreward();
  void givelifereward();
  void usecashtosave();
  void canceltimenfuelreward();
  void givedelay();

  // --- level end, rewards, rating and the level skip
  void LevelClearedfn();
  void rateusfunc();
  void LevelCompletedFun();
  void doublereward();
  void skiplevelgameplaybutton();
  void cancelskiplevelpanel();
  void GiveskipLevelReward();

  // --- buttons
  void Gameplay_Buttons(const std::string& btn_name);
  void playgp();
  void playmm();

  // Sets the time scale back to 1 and drops every pending time stop (each
  // `givedelay` scheduled by the pause, giving up or an end page): every path
  // that resumes driving or heads for a scene change goes through it, so a stop
  // scheduled earlier can never freeze what follows.
  void resumeTimeScale();
  // Schedules a time stop that `resumeTimeScale` drops if it comes first.
  void stopTimeAfter(float seconds);
  // A scene change is already on its way (its 1 s delay runs).
  bool leavingScene() const;
  // No continue offer may open now: a scene change is on its way, or the pause
  // page is shown (an offer that is due opens once the race resumes).
  bool offerHeldBack() const;

  // The driving controller on `mainplayer`, if any.
  PlayerMove* playerMove() const;

 private:
  enum class Offer { Time, Fuel, Life };
  void setupScene();
  void setupMode(int mode, int level);
  void startMusic();
  void sendSelectionEvent(int mode);
  void easeRoadBend();
  void keepBestDistance();
  void openOffer(Offer offer);
  // A request flag lives only while the page that asked for it is open: closing
  // the page drops the request, so a later, unrelated video never grants it.
  static void dropContinueRequests();
  static void dropAllRequests();
  void continueFrom(Offer offer);
  void refreshLives();
  void placePickup(const Template& pickup, float height);
  void setActive(const ObjRef& object, bool active);
  void sendEvent(const std::string& name);
  void showStars(int stars);
  void recordProgress(int level);
  void pay(int amount);
  void openStorePage();
  void exposeHandlers();
  void buildCommandTable();

  using Command = std::function<void()>;
  // Compared in table order; a row may stop further comparing.
  struct CommandRow {
    std::string word;
    Command run;
    bool stop = false;
  };
  std::vector<CommandRow> commands_;
};

}  // namespace rf
