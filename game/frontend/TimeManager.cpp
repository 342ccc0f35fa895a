/*
 * Keeps the last clock reading as text in one shared instance. Starting the behaviour or calling
 * the exposed "getTime" runs a sequence that waits and then calls readClock, and getCurrentDateNow
 * turns the stored date into a number.
 */
#include "game/frontend/TimeManager.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Reflect.hpp"
#include "engine/core/StaticState.hpp"
#include "engine/core/World.hpp"
#include "engine/platform/Platform.hpp"
#include "game/frontend/ClockText.hpp"

namespace rf {

Ref<TimeManager> TimeManager::sharedInstance;

namespace {

// Runs at static initialisation, so a state reset also clears the shared reference.
const bool registered = [] {
  StaticState::addReset([] { TimeManager::sharedInstance = nullptr; });
  return true;
}();

}  // namespace

TimeManager::TimeManager() {
  // getTime is a coroutine, so the handler has to start it as a sequence.
  expose("getTime", [this] { startSequence(getTime()); });
}

void TimeManager::onCreated() {
  if (sharedInstance && sharedInstance.get() != this) {
    world().destroy(gameObject());
  } else {
    sharedInstance = this;
  }
  world().surviveSceneLoads(gameObject());
}

void TimeManager::onStarted() { startSequence(getTime()); }

Sequence TimeManager::getTime() {
  co_await wait(1.0f);
  readClock();
}

void TimeManager::readClock() {
  const Platform* platform = world().service<Platform>();
  // Without a platform the previous reading stays.
  if (!platform) return;
  const LocalDateTime now = platform->localNow();
  _currentDate = clocktext::dateText(now);
  _currentTime = clocktext::timeText(now);
}

// For example, "03/09/2024" gives 3092024.
int TimeManager::getCurrentDateNow() const { return clocktext::dateNumber(_currentDate); }

void TimeManager::reflect(FieldVisitor& v) {
  v.field("_currentDate", _currentDate);
  v.field("_currentTime", _currentTime);
}

}  // namespace rf
