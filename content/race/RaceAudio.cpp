/*
 * Builds the race's sound objects and hands them to the manager and the cars. The music source
 * gets its clip list here but no samples: a gate and a loader share the RaceMusic that fills the
 * picked track later. The effect sources are made once, and each car script points at the same
 * ones, so switching car models needs no new sources.
 */
#include "content/race/RaceAudio.hpp"

#include <memory>
#include <string>

#include "content/race/RaceMusic.hpp"
#include "content/race/RaceSounds.hpp"
#include "engine/audio/Audio.hpp"
#include "engine/core/GameObject.hpp"
#include "game/player/MyPlayerScript.hpp"
#include "game/race/GameManagerGP.hpp"

namespace rf {

namespace {

Ref<AudioSource> source(World& w, GameObject& parent, const char* name, ClipPtr clip, bool loop = false) {
  auto& s = w.create(name, &parent).add<AudioSource>();
  s.clip = std::move(clip);
  s.loop = loop;
  return s;
}

}  // namespace

void buildRaceAudio(World& w, GameManagerGP& gm, const std::vector<GameObject*>& cars) {
  GameObject& music = w.create("RaceMusic");
  auto songs = std::make_shared<RaceMusic>();
  music.add<RaceMusicGate>(songs);  // ahead of the source: the track is complete before it plays
  auto& track = music.add<AudioSource>();
  track.loop = true;
  track.playOnEnable = true;
  track.group = AudioMixer::Group::Music;
  gm.mainsource = track;
  // These clips are still empty. RaceMusic recognises the picked one by pointer, so a copy of a
  // clip would never be composed.
  gm.mainclips = songs->tracks();

  const RaceSounds& clips = raceSounds();
  GameObject& sounds = w.create("RaceSounds");
  // The loader sits on the effects object, apart from the music source it watches, so its frame
  // step does not depend on the music object being active.
  sounds.add<RaceMusicLoader>(songs, Ref<AudioSource>(track));
  gm.audiosources = &sounds;
  const Ref<AudioSource> horn = source(w, sounds, "Horn", clips.horn, true);
  const Ref<AudioSource> gear = source(w, sounds, "Gear", clips.gear);
  const Ref<AudioSource> nitro = source(w, sounds, "Nitro", clips.nitro);
  const Ref<AudioSource> magnet = source(w, sounds, "Magnet", clips.magnet);
  const Ref<AudioSource> fuel = source(w, sounds, "Fuel", clips.fuel);
  const Ref<AudioSource> coin = source(w, sounds, "Coin", clips.coin);
  const Ref<AudioSource> crash = source(w, sounds, "Crash", clips.crash);
  const Ref<AudioSource> nearMiss = source(w, sounds, "NearMiss", clips.nearMiss);
  for (GameObject* car : cars) {
    auto* s = car->get<MyPlayerScript>();
    // A model without a MyPlayerScript is skipped and simply gets no sources.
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
  source(w, go, "StartBeep", clips.click).get()->playOnEnable = true;
  // Off until the start: switching the object on is what plays the beep.
  go.setActive(false);
  gm.goooo = &go;
}

}  // namespace rf
