/*
 * Runs a row of rewards that open one after another, each after a countdown. The state lives in
 * preferences: dr is the current slot, timer and date say when its countdown began. CheckTime
 * reads the clock, and updateTime then starts a countdown, resumes it or opens the reward. Between
 * checks onFrameStep counts down for display, and at zero it asks for a new check instead of
 * opening the reward itself. Claiming moves dr on and puts the timer back to standby, which makes
 * the next check start the following countdown.
 */
#include "game/frontend/DailyReward.hpp"

#include "engine/automation/Services.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Reflect.hpp"
#include "engine/core/World.hpp"
#include "game/frontend/ClockText.hpp"
#include "game/frontend/Mainmenu.hpp"
#include "game/frontend/TimeManager.hpp"
#include "game/state/Prefs.hpp"

namespace rf {

namespace {

// Stored in place of a start time when no countdown is running; updateTime answers it by starting
// one.
constexpr const char* kStandby = "Standby";
// While the clock reads an earlier day, look again this often (scaled seconds).
constexpr float kClockBehindRecheck = 10.0f;

template <class T>
T* at(const std::vector<Ref<T>>& list, int i) {
  // Slots beyond a list give null, so the lists may be shorter than the number of slots.
  return i >= 0 && i < static_cast<int>(list.size()) ? list[i].get() : nullptr;
}

void show(const std::vector<ObjRef>& list, int i, bool shown) {
  if (GameObject* o = at(list, i)) o->setActive(shown);
}

int entry(const std::vector<int>& list, int i) {
  // A missing entry counts as zero, so a slot may leave out its hours, minutes or seconds.
  return i >= 0 && i < static_cast<int>(list.size()) ? list[i] : 0;
}

void log(World& w, std::string line) {
  if (DiagnosticLog* d = w.service<DiagnosticLog>()) d->write(std::move(line));
}

}  // namespace

DailyReward::DailyReward() {
  expose("rewardClicked", [this] { rewardClicked(); });
  // CheckTime is a coroutine, so it has to be handed to startSequence to run.
  expose("CheckTime", [this] { startSequence(CheckTime()); });
  expose("disableButton", [this] { disableButton(); });
  expose("enableButton", [this] { enableButton(); });
  exposeInt("claimReward", [this](int x) { claimReward(x); });
}

void DailyReward::onStarted() {
  // ft marks the first-run step as done, so a countdown already stored survives later starts.
  if (readPref(world(), keys::ft) == 0) {
    writePref(world(), keys::timer, std::string(kStandby));
    writePref(world(), keys::ft, 1);
  }
  if (GameObject* notice = clockBehindNotice.get()) notice->setActive(false);
  disableButton();
  startSequence(CheckTime());
}

void DailyReward::onFrameStep() {
  if (!_timerIsReady || _timerComplete || _endTime <= 0) return;
  if (readPref(world(), keys::timer).empty()) return;
  const float dt = world().time().frameTime;
  // _value is the share of the countdown left, from 1 down to 0, and _timerCounter is the same
  // time in seconds.
  _value -= dt / static_cast<float>(_endTime);
  _timerCounter -= dt;
  DisplayTime();
  if (_value <= 0.0f && !_timerComplete) {
    // The stored clock times decide, not this counter. Setting _timerComplete stops further checks
    // from here until _configTimerSettings finds time still left and clears it.
    validateTime();
    _timerComplete = true;
  }
}

// The one place that maps a look to a slot's objects. The padlock object futureclaim shows for
// Waiting as well as Later, and the button reacts only when Claimable.
void DailyReward::setLook(int slot, Look look) {
  show(timer, slot, look == Look::Waiting);
  if (Button* b = at(dailyRewardButton, slot)) b->interactable = look == Look::Claimable;
  show(alreadyClaimed, slot, look == Look::Claimed);
  show(doClaim, slot, look == Look::Claimable);
  show(futureclaim, slot, look == Look::Waiting || look == Look::Later);
}

void DailyReward::disableButton() {
  const int dr = readPref(world(), keys::dr);
  // All slots are set to Later first, then the current and earlier ones are overwritten: with dr
  // 2, slots 0 and 1 end as Claimed, 2 as Waiting and the rest as Later.
  for (int i = 0; i < slotCount(); ++i) setLook(i, Look::Later);
  if (dr < slotCount()) {
    setLook(dr, Look::Waiting);
    for (int i = 0; i < dr; ++i) setLook(i, Look::Claimed);
  } else {
    for (int i = 0; i < slotCount(); ++i) setLook(i, Look::Claimed);
  }
}

void DailyReward::enableButton() {
  const int dr = readPref(world(), keys::dr);
  if (dr < slotCount()) setLook(dr, Look::Claimable);
}

Sequence DailyReward::CheckTime() {
  disableButton();
  // Once all slots are claimed there is nothing to time, so the wait and the clock reading are
  // skipped.
  if (readPref(world(), keys::dr) < slotCount()) {
    co_await wait(1.0f);
    if (TimeManager* tm = TimeManager::sharedInstance.get()) tm->readClock();
  }
  updateTime();
}

void DailyReward::updateTime() {
  const TimeManager* tm = TimeManager::sharedInstance.get();
  // Without a reading of the clock there is nothing to start or compare.
  if (!tm || tm->getCurrentTimeNow().empty()) return;
  const std::string stored = readPref(world(), keys::timer);
  if (stored == kStandby) {
    startCountdownNow();
    return;
  }
  // An empty start (the first-run step was taken by the menu) or one that is
  // no time of day would never offer a reward: start a countdown from now.
  if (stored.empty() || !clocktext::secondsOfDay(stored)) {
    if (!stored.empty())
      log(world(), "daily reward: stored countdown start '" + stored + "' is no time of day; restarting it");
    startCountdownNow();
    return;
  }
  const int order = clocktext::compareDates(tm->getCurrentDateNow(), readPref(world(), keys::date));
  // A later date opens the reward whatever the countdown's length; times of day are compared only
  // within the same date.
  if (order > 0) {
    showClockBehind(false);
    enableButton();
  } else if (order == 0) {
    _configTimerSettings();
  } else {
    showClockBehind(true);
  }
}

void DailyReward::startCountdownNow() {
  // Needs a live TimeManager with a reading, which updateTime has checked before calling.
  const TimeManager& tm = *TimeManager::sharedInstance;
  writePref(world(), keys::timer, tm.getCurrentTimeNow());
  writePref(world(), keys::date, tm.getCurrentDateNow());
  // Runs after both writes because it reads the start time back from the preference.
  _configTimerSettings();
}

void DailyReward::_configTimerSettings() {
  const int dr = readPref(world(), keys::dr);
  if (dr >= slotCount()) return;
  const TimeManager* tm = TimeManager::sharedInstance.get();
  const auto start = clocktext::secondsOfDay(readPref(world(), keys::timer));
  const auto now = tm ? clocktext::secondsOfDay(tm->getCurrentTimeNow()) : std::nullopt;
  if (!start || !now) return;
  _startTime = *start;
  _endTime = lengthOf(dr);
  const int elapsed = *now - _startTime;
  if (elapsed < 0) {
    // Earlier in the day than the countdown began: the clock was set back.
    showClockBehind(true);
    return;
  }
  showClockBehind(false);
  // Started at 10:00:00 (36000) with a length of 3600 and now 10:20:00 (37200): elapsed is 1200,
  // 2400 remain and _value becomes about 0.67.
  _remainingTime = _endTime - elapsed;
  setProgressWhereWeLeftOff();
  if (elapsed >= _endTime) {
    _timerComplete = true;
    enableButton();
  } else {
    _timerComplete = false;
    disableButton();
    // Set last, once the counters hold the new countdown, as onFrameStep begins to count on this
    // flag.
    _timerIsReady = true;
  }
}

void DailyReward::showClockBehind(bool behind) {
  if (behind) {
    _timerIsReady = false;
    disableButton();
    // Drops a check still pending, so repeated calls do not pile up rechecks.
    cancelInvoke("CheckTime");
    invoke("CheckTime", kClockBehindRecheck);
  }
  if (GameObject* notice = clockBehindNotice.get()) notice->setActive(behind);
}

void DailyReward::setProgressWhereWeLeftOff() {
  // The test keeps a slot of zero length from dividing by zero.
  _value = _endTime > 0 ? static_cast<float>(_remainingTime) / static_cast<float>(_endTime) : 0.0f;
  _timerCounter = static_cast<float>(_remainingTime);
  DisplayTime();
}

void DailyReward::DisplayTime() {
  // The last frame usually overshoots zero, so the counter is brought back before it is shown.
  if (_timerCounter < 0.0f) _timerCounter = 0.0f;
  const int dr = readPref(world(), keys::dr);
  if (dr < 0 || dr >= slotCount()) return;
  GameObject* t = at(timer, dr);
  // The countdown's text sits on the first child of the slot's timer object; without one nothing
  // is written.
  GameObject* label = t && t->childCount() > 0 ? t->child(0) : nullptr;
  if (Text* text = label ? label->get<Text>() : nullptr) text->text = clocktext::countdownText(_timerCounter);
}

void DailyReward::rewardClicked() {
  claimReward(RewardToEarn);
  // Has to come before the check: with the old start time still stored, the next slot would be
  // measured from the previous countdown.
  writePref(world(), keys::timer, std::string(kStandby));
  startSequence(CheckTime());
}

void DailyReward::claimReward(int x) {
  counter += 10;
  // x and counter feed only this log line; the payout below depends on drcounter alone.
  log(world(), "yo earned " + std::to_string(x * counter) + " points");
  const int dr = readPref(world(), keys::dr);
  setLook(dr, Look::Claimed);
  writePref(world(), keys::dr, dr + 1);
  const int paid = readPref(world(), keys::drcounter);
  // drcounter holds the number of the last payout: 3 pays reward 4 and stores 4. After the tenth
  // nothing more is paid, although dr still moves on.
  if (paid >= 0 && paid < 10) {
    if (Mainmenu* menu = Mainmenu::instance.get()) menu->payDailyReward(paid + 1);
    writePref(world(), keys::drcounter, paid + 1);
  } else if (paid == 10) {
    log(world(), "already get all reward");
  }
}

void DailyReward::validateTime() { startSequence(CheckTime()); }

int DailyReward::lengthOf(int slot) const {
  // 1 h 30 min gives 3600 + 1800 = 5400 seconds.
  return entry(hours, slot) * 3600 + entry(minutes, slot) * 60 + entry(seconds, slot);
}

void DailyReward::reflect(FieldVisitor& v) {
  reflectRefs(v, "timer", timer);
  reflectRefs(v, "dailyRewardButton", dailyRewardButton);
  reflectRefs(v, "alreadyClaimed", alreadyClaimed);
  reflectRefs(v, "doClaim", doClaim);
  reflectRefs(v, "futureclaim", futureclaim);
  v.field("hours", hours);
  v.field("minutes", minutes);
  v.field("seconds", seconds);
  reflectRef(v, "clockBehindNotice", clockBehindNotice);
  v.field("RewardToEarn", RewardToEarn);
  v.field("counter", counter);
  v.field("_timerComplete", _timerComplete);
  v.field("_timerIsReady", _timerIsReady);
  v.field("_startTime", _startTime);
  v.field("_endTime", _endTime);
  v.field("_remainingTime", _remainingTime);
  v.field("_timerCounter", _timerCounter);
  v.field("_value", _value);
}

}  // namespace rf
