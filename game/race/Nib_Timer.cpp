/*
 * Counts down the level's time limit in mode 0. Starting loads the limit into the static Count and
 * sets startcountdown; each frame step then subtracts the frame time and rewrites the text. Count
 * stays readable after the finish, where the race records take it as the time left.
 */
#include "game/race/Nib_Timer.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/Reflect.hpp"
#include "engine/core/StaticState.hpp"
#include "engine/core/World.hpp"
#include "game/frontend/Mainmenu.hpp"
#include "game/race/Format.hpp"
#include "game/race/LevelTables.hpp"
#include "game/state/Prefs.hpp"

namespace rf {

float Nib_Timer::Count = 0.0f;
bool Nib_Timer::startcountdown = false;
Ref<Nib_Timer> Nib_Timer::instance;

namespace {

const bool registered = [] {
  StaticState::add("Nib_Timer.Count", Nib_Timer::Count);
  StaticState::add("Nib_Timer.startcountdown", Nib_Timer::startcountdown);
  StaticState::addReset([] { Nib_Timer::instance = nullptr; });
  return true;
}();

}  // namespace

void Nib_Timer::onStarted() {
  instance = this;
  startcountdown = false;
  // The flag is already cleared, so leaving here, or below for a level without an entry, keeps the
  // clock stopped.
  if (readPref(world(), keys::Mode) != 0) return;
  const std::optional<float> limit = levelEntry(LevelTime, Mainmenu::lvlnumber);
  if (!limit) return;
  Count = *limit;
  show();
  startcountdown = true;
}

void Nib_Timer::onFrameStep() {
  if (!startcountdown) return;
  Count -= world().deltaTime();
  show();
}

void Nib_Timer::show() {
  // Clamping first keeps the cast within int range; the cast drops the fraction, so 59.9 gives 59.
  abc = std::isfinite(Count) ? static_cast<int>(std::clamp(Count, -1.0e9f, 1.0e9f)) : 0;
  // The clock runs on past zero while a life offer is pending; it reads 0:00 then.
  if (timer) timer->text = minutesSeconds(std::max(abc, 0));
}

void Nib_Timer::reflect(FieldVisitor& v) {
  RF_REF(v, timer);
  RF_FIELD(v, abc);
  RF_FIELD(v, LevelTime);
}

}  // namespace rf
