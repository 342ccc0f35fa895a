/*
 * Prepares a race and starts it. onStarted() chooses the car, resets the race state, sets up the
 * mode's goal and keeps driving switched off; one second later mystartfunction() either freezes
 * time behind the objective panel or runs WaitForGameStart(). That sequence plays the cut-scene,
 * enables the controls, sets gamestarted and starts the repeating pickup and curve calls. Delayed
 * calls go by the names registered in exposeHandlers().
 */
#include "game/race/GameManagerGP.hpp"

#include <algorithm>

#include "engine/core/GameObject.hpp"
#include "engine/core/StaticState.hpp"
#include "engine/platform/Platform.hpp"
#include "game/frontend/Mainmenu.hpp"
#include "game/player/PlayerMove.hpp"
#include "game/player/PlayerWheelRotation.hpp"
#include "game/race/BendSlider.hpp"
#include "game/race/Format.hpp"
#include "game/services/AnalyticsBootstrap.hpp"
#include "game/state/PrefKeys.hpp"
#include "game/state/Prefs.hpp"

namespace rf {

Ref<GameManagerGP> GameManagerGP::instance;
// True from the end of the cut-scene; PlayerWheelRotation pays near misses just while it is set.
bool GameManagerGP::gamestarted = false;
bool GameManagerGP::iswvforfinishedtime = false;
bool GameManagerGP::iswvforfinishedfuel = false;
bool GameManagerGP::iswvforfinishedlife = false;
bool GameManagerGP::iswvfordoublereward = false;
bool GameManagerGP::iswvforskiplvlreward = false;

namespace {

// The flags are registered by name and reference, while the instance pointer is cleared through a
// reset hook of its own.
const bool registered = [] {
  StaticState::add("GameManagerGP.gamestarted", GameManagerGP::gamestarted);
  StaticState::add("GameManagerGP.iswvforfinishedtime", GameManagerGP::iswvforfinishedtime);
  StaticState::add("GameManagerGP.iswvforfinishedfuel", GameManagerGP::iswvforfinishedfuel);
  StaticState::add("GameManagerGP.iswvforfinishedlife", GameManagerGP::iswvforfinishedlife);
  StaticState::add("GameManagerGP.iswvfordoublereward", GameManagerGP::iswvfordoublereward);
  StaticState::add("GameManagerGP.iswvforskiplvlreward", GameManagerGP::iswvforskiplvlreward);
  StaticState::addReset([] { GameManagerGP::instance = nullptr; });
  return true;
}();

constexpr int kLivesAtStart = 4;
// CutSceneCamera::duration also defaults to 10 seconds; a shorter wait here would hide
// startingCutscene before a sweep of that length is done.
constexpr float kCutSceneSeconds = 10.0f;

}  // namespace

GameManagerGP::GameManagerGP() {
  exposeHandlers();
  buildCommandTable();
}

// Accepts an empty reference, so the setup code can switch optional scene objects without checking
// each one.
void GameManagerGP::setActive(const ObjRef& object, bool active) {
  if (object) object->setActive(active);
}

void GameManagerGP::sendEvent(const std::string& name) { AnalyticsBootstrap::send(name); }

PlayerMove* GameManagerGP::playerMove() const { return mainplayer ? mainplayer->get<PlayerMove>() : nullptr; }

// Without the cancel, a stop scheduled earlier through stopTimeAfter() would still fire after time
// is running again.
void GameManagerGP::resumeTimeScale() {
  cancelInvoke("givedelay");  // every stop still pending, whoever scheduled it
  world().setTimeScale(1.0f);
}

void GameManagerGP::stopTimeAfter(float seconds) { invoke("givedelay", seconds); }

// The order matters: setupScene() selects Player_car before its wheel script is looked up and
// disabled, and it resets the race state before setupMode() fills in the goal. Movement and wheels
// stay disabled until WaitForGameStart() turns them on.
void GameManagerGP::onStarted() {
  instance = this;
  if (Platform* p = world().service<Platform>()) p->setNeverSleep(true);
  resumeTimeScale();
  if (mainsource) mainsource->gameObject().setActive(false);
  setupScene();
  refreshLives();
  const int mode = readPref(world(), keys::Mode);
  // The level modes have levels 1..30 only: at level 0 the finish would lie
  // under the start, and past 30 the per-level tables have no entry.
  if (mode == keys::TimeMode || mode == keys::FuelMode)
    Mainmenu::lvlnumber = std::clamp(Mainmenu::lvlnumber, 1, Mainmenu::kLevelCount);
  // Free mode passes its level through unclamped, which is harmless because that branch does not
  // read it.
  setupMode(mode, Mainmenu::lvlnumber);
  setActive(Gameplay_panel, false);
  SpawnCar();
  setActive(startingCutscene, false);
  setActive(cam_one, true);
  if (PlayerMove* move = playerMove()) move->setEnabled(false);
  if (Player_car)
    if (auto* wheels = Player_car->getInChildren<PlayerWheelRotation>(true)) wheels->setEnabled(false);
  invoke("mystartfunction", 1.0f);
}

// Steps 2 to 5 of the setup: far clip, the car of this race, cover, bend, race state.
void GameManagerGP::setupScene() {
  static constexpr float kFarClip[] = {200.0f, 200.0f, 200.0f, 300.0f, 400.0f};
  // RAMValue picks the view distance: 0 to 2 give 200, 3 gives 300 and 4 gives 400. Any other
  // value leaves the cameras as they are.
  const int ram = readPref(world(), keys::RAMValue);
  if (ram >= 0 && ram <= 4)
    for (auto& cam : qualitycheckcam)
      if (cam) cam->farClip = kFarClip[ram];

  // A scripted car index outside the list drives the nearest car instead of none.
  if (!players.empty()) {
    // With 7 cars, index 9 becomes 6 and -1 becomes 0. An empty list skips this and keeps the
    // Player_car already assigned.
    const int last = static_cast<int>(players.size()) - 1;
    Player_car = players[static_cast<size_t>(std::clamp(Mainmenu::OnDisplayCar, 0, last))];
  }
  setActive(Player_car, true);
  setActive(audiosources, true);

  // Stays up until mystartfunction() hides it.
  setActive(RemoveLoadingPanel, true);
  setActive(curve_controller, false);
  // A bend of 0 puts the slider at 0.5, its middle, so the race begins on a straight road.
  if (horizxontalslider) setBend(*horizxontalslider, 0.0f, kHorizontalBendRange);
  if (verticalslider) setBend(*verticalslider, 0.0f, kVerticalBendRange);
  notGenerated = false;
  horvalue = vervalue = 0.0f;

  // These are statics and outlive the manager object, so values from the previous race would leak
  // into this one without the reset.
  iswvforfinishedtime = iswvforfinishedfuel = iswvforfinishedlife = false;
  iswvfordoublereward = iswvforskiplvlreward = false;
  gamestarted = false;
  showonce = isGameComplete = isGameover = false;
  reviveChances = kLivesAtStart;
  lvlReward = totalrewarded = totalrewardedfail = 0;
}

// Sets the objective text, the HUD objects and, for the level modes, the finish. A mode that is
// none of the three returns early, without music or selection event.
void GameManagerGP::setupMode(int mode, int level) {
  const std::string name = readPref(world(), keys::playernameInRace);
  // With no finishpoint assigned, no finish is created and instantiateFinalpoint keeps its value.
  auto placeFinish = [&](float z) {
    if (finishpoint)
      instantiateFinalpoint = &world().instantiate(finishpoint, Vec3(0, 0, z), identityRotation());
  };
  if (mode == keys::TimeMode) {
    // The distance grows by half a kilometre a level but drops after level 15: level 1 is 3 km,
    // level 15 is 10, level 16 is 7 and level 30 is 14.
    const float km = level <= 15 ? level * 0.5f + 2.5f : level * 0.5f - 1.0f;
    if (ObjectiveText)
      ObjectiveText->text = "Hi " + name + "\n\ncover " + shortestDecimal(km) + "KM in given time";
    setActive(timerobject, true);
    setActive(fuelobject, false);
    setActive(freeModeBestDistance, false);
    // One kilometre is 1000 world units along z, the same scale PlayerMove::updateDistance() uses,
    // so the goal text and the read-out agree.
    placeFinish(km * 1000.0f);
  } else if (mode == keys::FuelMode) {
    if (ObjectiveText)
      ObjectiveText->text =
          "Hi " + name + "\n\ncover " + std::to_string(int64_t{level} * 3) + "KM with given fuel";
    setActive(timerobject, false);
    setActive(fuelobject, true);
    setActive(freeModeBestDistance, false);
    placeFinish(static_cast<float>(level) * 3000.0f);
    if (fuelslider) fuelslider->setFillAmount(1.0f);
    // The first call comes after 15 seconds, then one every 15.
    invokeRepeating("startPlacingFuel", 15.0f, 15.0f);
  } else if (mode == keys::FreeMode) {
    if (ObjectiveText) ObjectiveText->text = "free mode";
    setActive(timerobject, false);
    setActive(fuelobject, false);
    setActive(freeModeBestDistance, true);
  } else {
    return;
  }
  startMusic();
  sendSelectionEvent(mode);
}

void GameManagerGP::startMusic() {
  // An empty list must stop here, since the last index below would be -1.
  if (!mainsource || mainclips.empty()) return;
  const int last = static_cast<int>(mainclips.size()) - 1;
  mainsource->clip = mainclips[static_cast<size_t>(world().random().rangeInt(0, last))];
  mainsource->play();
}

// Builds names such as "time_snow_selected" for environment 1 in time mode. A mode above FuelMode
// sends nothing, and an environment outside the Desert to City range is dropped before it can
// index past kEnvNames, whose order must follow the preference values.
void GameManagerGP::sendSelectionEvent(int mode) {
  static const char* const kEnvNames[] = {"desert", "snow", "city"};
  const int env = readPref(world(), keys::Env);
  if (mode > keys::FuelMode || env < keys::Desert || env > keys::City) return;
  sendEvent(std::string(mode == keys::TimeMode ? "time_" : "fuel_") + kEnvNames[env] + "_selected");
}

// Takes only the position from spawnLocation; the rotation is reset to identity whichever way that
// object faces.
void GameManagerGP::SpawnCar() {
  if (!mainplayer || !spawnLocation) return;
  mainplayer->transform().setPosition(spawnLocation->transform().position());
  mainplayer->transform().setRotation(identityRotation());
}

void GameManagerGP::mystartfunction() {
  setActive(RemoveLoadingPanel, false);
  const int mode = readPref(world(), keys::Mode);
  // The level modes stop here with time at 0 and the goal on screen. WaitForGameStart() is not
  // started on this path; it is also exposed by name so it can be launched separately.
  if (mode == keys::TimeMode || mode == keys::FuelMode) {
    world().setTimeScale(0.0f);
    setActive(objectivepanel, true);
    return;
  }
  resumeTimeScale();
  startSequence(WaitForGameStart());
}

// Runs across frames, pausing at each co_await. The player and wheel scripts are looked up after
// the wait, so the car is the one present then.
Sequence GameManagerGP::WaitForGameStart() {
  setActive(startingCutscene, true);
  co_await wait(kCutSceneSeconds);
  setActive(startingCutscene, false);
  if (PlayerMove* move = playerMove()) move->setEnabled(true);
  if (Player_car)
    if (auto* wheels = Player_car->getInChildren<PlayerWheelRotation>(true)) wheels->setEnabled(true);
  setActive(cam_one, true);
  // Showing this panel is also what lets PlayerMove::onFrameStep() call PlayerControl().
  setActive(Gameplay_panel, true);
  gamestarted = true;
  setActive(curve_controller, true);
  setActive(goooo, true);
  // First delay, then period: coins are due at 5, 12.5 and 20 seconds and magnets at 8, 15.5 and
  // 23, so the two stay three seconds apart.
  invokeRepeating("startPlacingcoins", 5.0f, 7.5f);
  invokeRepeating("startPlacingmagnets", 8.0f, 7.5f);
  invokeRepeating("startPlacingNos", 5.0f, 5.0f);
  invokeRepeating("changingcurves", 1.0f, 10.0f);
  co_await wait(1.0f);
  // Undoes the switch-off in onStarted(), one second after the race goes live.
  if (mainsource) mainsource->gameObject().setActive(true);
}

// The strings passed to invoke(), invokeRepeating() and cancelInvoke() in this class must match
// the names here exactly; the compiler cannot catch a mismatch.
void GameManagerGP::exposeHandlers() {
  expose("SpawnCar", [this] { SpawnCar(); });
  expose("mystartfunction", [this] { mystartfunction(); });
  // Wrapped in startSequence() because the method itself just returns a Sequence.
  expose("WaitForGameStart", [this] { startSequence(WaitForGameStart()); });
  expose("startPlacingFuel", [this] { startPlacingFuel(); });
  expose("startPlacingcoins", [this] { startPlacingcoins(); });
  expose("startPlacingmagnets", [this] { startPlacingmagnets(); });
  expose("startPlacingNos", [this] { startPlacingNos(); });
  expose("changingcurves", [this] { changingcurves(); });
  expose("timefinishedfunc", [this] { timefinishedfunc(); });
  expose("fuelfinishedfunc", [this] { fuelfinishedfunc(); });
  expose("lifefinishedfunc", [this] { lifefinishedfunc(); });
  expose("onCrashwithTraffic", [this] { onCrashwithTraffic(); });
  expose("givetimereward", [this] { givetimereward(); });
  expose("givefuelreward", [this] { givefuelreward(); });
  expose("givelifereward", [this] { givelifereward(); });
  expose("usecashtosave", [this] { usecashtosave(); });
  expose("canceltimenfuelreward", [this] { canceltimenfuelreward(); });
  expose("givedelay", [this] { givedelay(); });
  expose("LevelClearedfn", [this] { LevelClearedfn(); });
  expose("rateusfunc", [this] { rateusfunc(); });
  expose("LevelCompletedFun", [this] { LevelCompletedFun(); });
  expose("doublereward", [this] { doublereward(); });
  expose("skiplevelgameplaybutton", [this] { skiplevelgameplaybutton(); });
  expose("cancelskiplevelpanel", [this] { cancelskiplevelpanel(); });
  expose("GiveskipLevelReward", [this] { GiveskipLevelReward(); });
  expose("playgp", [this] { playgp(); });
  expose("playmm", [this] { playmm(); });
  // Gameplay_Buttons takes a word, so it comes with a second function telling whether that word is
  // known. It searches commands_ when called, which is why the constructor may fill the table
  // after this registration.
  exposeCommand(
      "Gameplay_Buttons", [this](const std::string& word) { Gameplay_Buttons(word); },
      [this](std::string_view word) {
        for (const CommandRow& row : commands_)
          if (row.word == word) return true;
        return false;
      });
}

}  // namespace rf
