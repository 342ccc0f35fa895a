#include "content/race/RaceAudio.hpp"

#include <memory>
#include <string>

#include "engine/audio/Audio.hpp"
#include "engine/core/GameObject.hpp"
#include "game/player/MyPlayerScript.hpp"
#include "game/race/GameManagerGP.hpp"

namespace rf {

namespace {

// Stands in for a synthesised sound until the synthesiser is in the build: a
// short silent clip, so every source has something to play.
ClipPtr quietClip(std::string name, float seconds) {
  auto clip = std::make_shared<AudioClip>();
  clip->name = std::move(name);
  clip->samples.assign(static_cast<size_t>(seconds * clip->sampleRate), 0.0f);
  return clip;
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
  for (int i = 0; i < 3; ++i) gm.mainclips.push_back(quietClip("race_track_" + std::to_string(i + 1), 1.0f));

  GameObject& sounds = w.create("RaceSounds");
  gm.audiosources = &sounds;
  const Ref<AudioSource> horn = source(w, sounds, "Horn", quietClip("horn", 0.6f), true);
  const Ref<AudioSource> gear = source(w, sounds, "Gear", quietClip("gear", 0.2f));
  const Ref<AudioSource> nitro = source(w, sounds, "Nitro", quietClip("nitro", 1.0f));
  const Ref<AudioSource> magnet = source(w, sounds, "Magnet", quietClip("magnet", 0.4f));
  const Ref<AudioSource> fuel = source(w, sounds, "Fuel", quietClip("fuel", 0.4f));
  const Ref<AudioSource> coin = source(w, sounds, "Coin", quietClip("coin", 0.2f));
  const Ref<AudioSource> crash = source(w, sounds, "Crash", quietClip("crash", 0.6f));
  const Ref<AudioSource> nearMiss = source(w, sounds, "NearMiss", quietClip("nearmiss", 0.3f));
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
  source(w, go, "StartBeep", quietClip("go", 0.3f)).get()->playOnEnable = true;
  go.setActive(false);
  gm.goooo = &go;
}

}  // namespace rf
