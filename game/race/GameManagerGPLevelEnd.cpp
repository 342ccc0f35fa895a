// The end of a finished level: the banner, the rating page on every fifth
// level, the complete page with its payment and progress, the double reward,
// and the level skip a rewarded video grants during or after a race.
#include <algorithm>
#include <cstdint>

#include "engine/core/GameObject.hpp"
#include "engine/platform/Platform.hpp"
#include "game/frontend/Mainmenu.hpp"
#include "game/player/MyPlayerScript.hpp"
#include "game/player/PlayerWheelRotation.hpp"
#include "game/race/GameManagerGP.hpp"
#include "game/state/Prefs.hpp"

namespace rf {

namespace {

constexpr float kBannerSeconds = 4.5f;
constexpr float kPageToStopSeconds = 2.0f;
constexpr float kSkipToMenuSeconds = 1.0f;
constexpr int kRatingEvery = 5;
constexpr int kCarUnlockLevel = 3;
constexpr int kLastLevel = 30;
constexpr int kRewardPerLevel = 1500;

const std::string& unlock1Name() {
  static const std::string name = keys::unlockName(1);
  return name;
}
keys::IntKey unlock1() { return {unlock1Name()}; }

bool firstCarUnlock(World& w, int level) { return level == kCarUnlockLevel && readPref(w, unlock1()) == 0; }

}  // namespace

void GameManagerGP::LevelClearedfn() {
  showonce = true;
  gamestarted = false;
  isGameComplete = true;
  // A pause pressed during the run-out must not freeze the banner or hide it.
  setActive(Pause_panel, false);
  resumeTimeScale();
  setActive(Gameplay_panel, false);
  setActive(Levelwin_congrats, true);
  if (Player_car)
    if (auto* script = Player_car->getInChildren<MyPlayerScript>(true)) script->setEnabled(false);
  if (Player_car)
    if (GameObject* body = Player_car->child(0))
      if (GameObject* nitro = body->child(1)) nitro->setActive(false);
  invoke("rateusfunc", kBannerSeconds);
}

void GameManagerGP::rateusfunc() {
  setActive(audiosources, false);
  const int level = Mainmenu::lvlnumber;
  if (level % kRatingEvery == 0) {
    setActive(Levelwin_congrats, false);
    setActive(rateuspanel, true);
    showStars(0);
    setActive(dummyrate, false);
    setActive(rateusbtn, false);
    stopTimeAfter(kPageToStopSeconds);
    return;
  }
  // The first unlock keeps time running, so the car pop-up plays at full speed.
  const bool unlocking = firstCarUnlock(world(), level);
  LevelCompletedFun();
  if (!unlocking) stopTimeAfter(kPageToStopSeconds);
}

// One to three stars offer the plain button, four or five the store rating.
void GameManagerGP::showStars(int stars) {
  if (rateusStars) rateusStars->setFillAmount(static_cast<float>(stars) / 5.0f);
  if (stars == 0) return;
  setActive(dummyrate, stars <= 3);
  setActive(rateusbtn, stars > 3);
}

void GameManagerGP::LevelCompletedFun() {
  const int level = Mainmenu::lvlnumber;
  setActive(Levelwin_congrats, false);
  setActive(rateuspanel, false);
  setActive(Levelcomplete_panel, true);
  if (firstCarUnlock(world(), level)) {
    writePref(world(), unlock1(), 1);
    Mainmenu::OnDisplayCar = 1;
    setActive(completePopUp, true);
  }
  // Drawn for a level within 1..30: a stray level number must neither pay a
  // negative reward nor overflow the product.
  const int base = std::clamp(level, 1, kLastLevel) * kRewardPerLevel;
  lvlReward = world().random().rangeInt(base - 100, base + 99);
  PlayerWheelRotation* wheels = Player_car ? Player_car->getInChildren<PlayerWheelRotation>(true) : nullptr;
  const int closeCalls = wheels ? wheels->closeCalls : 0;
  totalrewarded =
      static_cast<int>(std::min<int64_t>(int64_t{lvlReward} + closeCalls + coinreward, INT32_MAX));
  if (levelRewardText) levelRewardText->text = std::to_string(lvlReward);
  if (nearmissrewardoncomplete) nearmissrewardoncomplete->text = std::to_string(closeCalls);
  if (coinrewardoncomplete) coinrewardoncomplete->text = std::to_string(coinreward);
  if (totalrewardcomplete) totalrewardcomplete->text = std::to_string(totalrewarded);
  pay(totalrewarded);
  recordProgress(level);
  const int mode = readPref(world(), keys::Mode);
  const std::string name = std::to_string(level);
  if (mode == 0)
    sendEvent("Completed_Level_" + name + "_time_mode");
  else if (mode == 1)
    sendEvent("Completed_Level_" + name + "_fuel_mode");
}

// Opens level L + 1 in the menu. The grids hold levels 1..30, so progress stays
// within 0..29: the last level, and any level number outside the grid, store nothing.
void GameManagerGP::recordProgress(int level) {
  if (level < 1 || level >= kLastLevel) return;
  const int mode = readPref(world(), keys::Mode);
  if (mode != 0 && mode != 1) return;
  const keys::IntKey key = mode == 0 ? keys::levelstime : keys::levelsfuel;
  if (readPref(world(), key) <= level) writePref(world(), key, level);
}

void GameManagerGP::doublereward() {
  resumeTimeScale();
  setActive(doublereward_btn, false);
  pay(totalrewarded);
  totalrewarded = static_cast<int>(std::min<int64_t>(int64_t{totalrewarded} * 2, INT32_MAX));
  if (totalrewardcomplete) totalrewardcomplete->text = std::to_string(totalrewarded);
  sendEvent("Double_reward_availed");
}

void GameManagerGP::skiplevelgameplaybutton() {
  world().setTimeScale(0.0f);
  setActive(skiplevelpanel, true);
}

void GameManagerGP::cancelskiplevelpanel() {
  iswvforskiplvlreward = false;
  world().setTimeScale(1.0f);
  setActive(skiplevelpanel, false);
}

void GameManagerGP::GiveskipLevelReward() {
  dropAllRequests();  // the scene changes: every page of this race closes
  resumeTimeScale();
  writePref(world(), keys::nextToLevel, 1);
  setActive(Levelfail_panel, false);
  setActive(LoadingPanel, true);
  setActive(Gameplay_panel, false);
  setActive(skiplevelpanel, false);
  recordProgress(Mainmenu::lvlnumber);
  // The skip leads to the level grid even if another scene change was on its way.
  cancelInvoke("playgp");
  cancelInvoke("playmm");
  invoke("playmm", kSkipToMenuSeconds);
  sendEvent("Level_skipped_from_GP");
}

void GameManagerGP::openStorePage() {
  if (storePageUrl.empty()) return;
  if (Platform* p = world().service<Platform>()) p->openUrl(storePageUrl);
}

}  // namespace rf
