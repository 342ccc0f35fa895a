// The race loop: every frame the manager watches time, fuel and lives and
// keeps the free-mode record; every physics step it drains the fuel.
#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/GameObject.hpp"
#include "game/frontend/Mainmenu.hpp"
#include "game/race/BendSlider.hpp"
#include "game/race/GameManagerGP.hpp"
#include "game/race/LevelTables.hpp"
#include "game/race/Nib_Timer.hpp"
#include "game/state/Prefs.hpp"

namespace rf {

namespace {

// Truncation toward zero that stays defined for any float.
int truncToInt(float v) {
  if (!std::isfinite(v)) return 0;
  const float lo = static_cast<float>(std::numeric_limits<int>::min());
  const float hi = 2147483520.0f;  // largest float below 2^31
  return static_cast<int>(std::clamp(v, lo, hi));
}

// Moves a slider's bend a tenth of the remaining gap per second toward `target`.
void easeBend(Slider* slider, float target, float range, float frameTime) {
  if (!slider) return;
  const float v = bendOf(*slider, range);
  setBend(*slider, v + (target - v) * std::min(1.0f, frameTime / 10.0f), range);
}

}  // namespace

void GameManagerGP::onFrameStep() {
  easeRoadBend();
  if (coinshow) coinshow->text = std::to_string(coinreward);
  const int mode = readPref(world(), keys::Mode);
  // The clock is static and still holds the last race's value until this race's
  // countdown has started: only a started countdown can run out.
  const bool clockRunning = Nib_Timer::instance && Nib_Timer::startcountdown;
  const bool mayOffer = !showonce && !offerHeldBack();
  if (mode == 0 && clockRunning && Nib_Timer::Count <= 0.0f && mayOffer) timefinishedfunc();
  if (mode == 1 && fuelslider && fuelslider->fillAmount() <= 0.0f && mayOffer) fuelfinishedfunc();
  if (mode == 2) keepBestDistance();
  if (reviveChances <= 0 && mayOffer) {
    showonce = true;
    invoke("lifefinishedfunc", 1.5f);
  }
}

void GameManagerGP::easeRoadBend() {
  const float dt = world().deltaTime();
  easeBend(horizxontalslider.get(), horvalue, kHorizontalBendRange, dt);
  easeBend(verticalslider.get(), vervalue, kVerticalBendRange, dt);
}

void GameManagerGP::keepBestDistance() {
  if (!mainplayer) return;
  const float z = mainplayer->transform().position().z;
  const int best = readPref(world(), keys::bestscore);
  if (best < truncToInt(z)) {
    if (bestDistance) bestDistance->text = std::to_string(truncToInt(std::round(z)));
    writePref(world(), keys::bestscore, truncToInt(z));
  } else if (bestDistance) {
    bestDistance->text = std::to_string(best);
  }
}

void GameManagerGP::onPhysicsStep() {
  if (readPref(world(), keys::Mode) != 1 || !fuelslider) return;
  const float use = levelEntry(fuelvalues, Mainmenu::lvlnumber).value_or(0.0f);
  fuelslider->setFillAmount(fuelslider->fillAmount() - use);
}

void GameManagerGP::onCrashwithTraffic() {
  reviveChances -= 1;
  refreshLives();
}

void GameManagerGP::refreshLives() {
  if (reviveText) reviveText->text = std::to_string(reviveChances) + " of 4";
}

void GameManagerGP::givedelay() { world().setTimeScale(0.0f); }

bool GameManagerGP::offerHeldBack() const {
  return leavingScene() || world().sceneChangePending() || (Pause_panel && Pause_panel->activeInScene());
}

}  // namespace rf
