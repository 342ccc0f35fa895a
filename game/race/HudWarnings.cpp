/*
 * Recomputes both low warnings after each update, then colours the gauge and clock and blinks
 * their alarms in one shared phase.
 */
#include "game/race/HudWarnings.hpp"

#include <cmath>

#include "engine/core/GameObject.hpp"
#include "engine/core/World.hpp"
#include "game/race/Nib_Timer.hpp"

namespace rf {

void HudWarnings::onAfterUpdate() {
  // Unscaled time keeps the blink going while an offer or pause holds the time scale at 0.
  blink_ = std::fmod(blink_ + world().time().unscaledFrameTime, kBlinkPeriod);
  Image* fuel = fuelFill.get();
  fuelLow_ = fuel && fuel->gameObject().activeInScene() && fuel->fillAmount() <= kLowFuel;
  if (fuel) fuel->color = fuelLow_ ? warningColour : fuelColour;
  Text* clock = clockText.get();
  // Count is static and may still hold the last race's value until the countdown starts.
  timeLow_ = clock && clock->gameObject().activeInScene() && Nib_Timer::startcountdown &&
             Nib_Timer::Count <= kLowTime;
  if (clock) clock->color = timeLow_ ? warningColour : clockColour;
  showAlarm(fuelAlarm.get(), fuelLow_);
  showAlarm(clockAlarm.get(), timeLow_);
}

void HudWarnings::showAlarm(GameObject* alarm, bool low) {
  // Lit for 0.48 s of each 0.8 s.
  if (alarm) alarm->setActive(low && blink_ < kBlinkPeriod * 0.6f);
}

void FillPattern::onAfterUpdate() {
  Image* from = source.get();
  Image* to = pattern.get();
  if (from && to) to->setFillAmount(from->fillAmount());
}

}  // namespace rf
