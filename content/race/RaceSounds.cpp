#include "content/race/RaceSounds.hpp"

#include <future>
#include <mutex>

#include "content/sounds/Sounds.hpp"

namespace rf {

namespace {

struct Pending {
  std::future<RaceSounds> effects;
  std::vector<std::future<ClipPtr>> music;
};

Pending& pending() {
  static Pending p;
  return p;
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

void prepareRaceSounds(SoundThreads threads) {
  std::call_once(started(), [threads] {
    // The synthesis functions are pure: running them apart changes no sample.
    if (threads == SoundThreads::One) {
      pending().effects = std::async(std::launch::async, [] {
        RaceSounds s = makeEffects();
        for (int i = 0; i < kMusicTrackCount; ++i) s.music.push_back(makeMusicTrack(i));
        return s;
      });
      return;
    }
    pending().effects = std::async(std::launch::async, makeEffects);
    for (int i = 0; i < kMusicTrackCount; ++i)
      pending().music.push_back(std::async(std::launch::async, [i] { return makeMusicTrack(i); }));
  });
}

const RaceSounds& raceSounds() {
  static const RaceSounds sounds = [] {
    prepareRaceSounds();
    RaceSounds s = pending().effects.get();
    for (auto& track : pending().music) s.music.push_back(track.get());
    return s;
  }();
  return sounds;
}

}  // namespace rf
