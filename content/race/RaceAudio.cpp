#include "content/race/RaceAudio.hpp"

#include <memory>
#include <string>

#include "engine/audio/Audio.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/synth/Sounds.hpp"
#include "game/player/MyPlayerScript.hpp"
#include "game/race/GameManagerGP.hpp"

namespace rf {

namespace {

// Synthesised once per program: clips never change, and every race scene
// (and every test's fresh application) shares them.
template <ClipPtr (*Make)()>
ClipPtr cached() {
  static const ClipPtr clip = Make();
  return clip;
}

ClipPtr musicTrack(int index) {
  static const std::vector<ClipPtr> tracks = [] {
    std::vector<ClipPtr> t;
    for (int i = 0; i < kMusicTrackCount; ++i) t.push_back(makeMusicTrack(i));
    return t;
  }();
  return tracks[static_cast<size_t>(index)];
}

Ref<AudioSource> source(World& w, GameObject& parent, const char* name, ClipPtr clip, bool loop = false) {
  auto& s = w.create(name, &parent).add<AudioSource>();
  s.clip = std::move(clip);
  s.loop = loop;
  return s;
}

}  // namespace

void buildRaceAudio(World& w, GameManagerGP& gm, const std::vector<GameObject*>& cars) {
  GameObject& music = w.create("RaceMusic");
  auto& track = music.add<AudioSource>();
  track.loop = true;
  track.playOnEnable = true;
  track.group = AudioMixer::Group::Music;
  gm.mainsource = track;
  for (int i = 0; i < kMusicTrackCount; ++i) gm.mainclips.push_back(musicTrack(i));

  GameObject& sounds = w.create("RaceSounds");
  gm.audiosources = &sounds;
  const Ref<AudioSource> horn = source(w, sounds, "Horn", cached<makeHorn>(), true);
  const Ref<AudioSource> gear = source(w, sounds, "Gear", cached<makeGearChange>());
  const Ref<AudioSource> nitro = source(w, sounds, "Nitro", cached<makeNitro>());
  const Ref<AudioSource> magnet = source(w, sounds, "Magnet", cached<makeMagnet>());
  const Ref<AudioSource> fuel = source(w, sounds, "Fuel", cached<makeFuel>());
  const Ref<AudioSource> coin = source(w, sounds, "Coin", cached<makeCoin>());
  const Ref<AudioSource> crash = source(w, sounds, "Crash", cached<makeCrash>());
  const Ref<AudioSource> nearMiss = source(w, sounds, "NearMiss", cached<makeNearMiss>());
  for (GameObject* car : cars) {
    auto* s = car->get<MyPlayerScript>();
    if (!s) continue;
    s->hornSource = horn;
    s->gear_source = gear;
    s->Nos_source = nitro;
    s->magnet_source = magnet;
    s->fuel_source = fuel;
    s->coin_source = coin;
    s->car_hit_source = crash;
    s->nearmiss_source = nearMiss;
  }
  GameObject& go = w.create("Go");
  source(w, go, "StartBeep", cached<makeClick>()).get()->playOnEnable = true;
  go.setActive(false);
  gm.goooo = &go;
}

}  // namespace rf
