/*
 * Makes the race's effect clips once per program on a background thread. Whoever calls first
 * starts the work; raceSounds() waits for the result and keeps it.
 */
#include "content/race/RaceSounds.hpp"

#include <future>
#include <mutex>

#include "content/sounds/Sounds.hpp"

namespace rf {

namespace {

std::future<RaceSounds>& pending() {
  static std::future<RaceSounds> effects;
  return effects;
}

std::once_flag& started() {
  static std::once_flag flag;
  return flag;
}

RaceSounds makeEffects() {
  RaceSounds s;
  s.horn = makeHorn();
  s.gear = makeGearChange();
  s.nitro = makeNitro();
  s.magnet = makeMagnet();
  s.fuel = makeFuel();
  s.coin = makeCoin();
  s.crash = makeCrash();
  s.nearMiss = makeNearMiss();
  s.click = makeClick();
  return s;
}

}  // namespace

void prepareRaceSounds() {
  // The synthesis functions are pure: running them apart changes no sample.
  std::call_once(started(), [] { pending() = std::async(std::launch::async, makeEffects); });
}

const RaceSounds& raceSounds() {
  // A future gives its result once only. The static's initialiser runs once, even with several
  // callers, so later calls return the stored clips.
  static const RaceSounds sounds = [] {
    prepareRaceSounds();
    return pending().get();
  }();
  return sounds;
}

}  // namespace rf
