/*
 * Links the two volume sliders, the stored volumes and the mixer levels. On start it finds the
 * mixers, fills in first-run defaults and calls setagain, which carries the stored values to the
 * mixers and sliders. After that a slider change runs MusicVolume or SoundVolume, which sets the
 * mixer and stores the value.
 */
#include "game/frontend/Volumecontroller.hpp"

#include <cmath>

#include "engine/audio/Audio.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Reflect.hpp"
#include "engine/core/StaticState.hpp"
#include "engine/core/World.hpp"
#include "game/state/Prefs.hpp"

namespace rf {

Ref<Volumecontroller> Volumecontroller::instance;

namespace {

const bool registered = [] {
  StaticState::addReset([] { Volumecontroller::instance = nullptr; });
  return true;
}();

// A stored value outside 0..1 (or no number) would give a level the slider cannot show.
float sane(float v) {
  // Zero, negatives and NaN all end at kSilent, because log10 has no finite result for them.
  if (!std::isfinite(v) || v <= 0.0f) return Volumecontroller::kSilent;
  return v > 1.0f ? 1.0f : v;
}

}  // namespace

Volumecontroller::Volumecontroller() {
  expose("setagain", [this] { setagain(); });
  // The event's argument is dropped: the handler reads the slider itself, so the fraction is not
  // lost to an int.
  exposeInt("MusicVolume", [this](int) { MusicVolume(0.0f); });
  exposeInt("SoundVolume", [this](int) { SoundVolume(0.0f); });
}

// For example, 1 gives 0 dB, 0.5 about -6 dB, and 0, raised to 0.0001, gives -80 dB.
float Volumecontroller::decibelsOf(float volume) { return 20.0f * std::log10(sane(volume)); }

void Volumecontroller::findMixers() {
  AudioSystem* audio = world().service<AudioSystem>();
  if (!audio) return;
  // A mixer that is already set is kept.
  if (!musicmixer) musicmixer = &audio->mixer();
  if (!soundmixer) soundmixer = &audio->mixer();
}

void Volumecontroller::onStarted() {
  instance = this;
  findMixers();
  // Full volume is written only while the flag is 0, so later starts keep the player's choice.
  // This must come before setagain, which reads these values.
  if (readPref(world(), keys::fopensound) == 0) {
    writePref(world(), keys::MusicVolpp, 1.0f);
    writePref(world(), keys::SoundVolpp, 1.0f);
    writePref(world(), keys::fopensound, 1);
  }
  if (readPref(world(), keys::myfirst) == 0) {
    writePref(world(), keys::musicvalue, 1.0f);
    writePref(world(), keys::soundvalue, 1.0f);
    writePref(world(), keys::myfirst, 1);
  }
  setagain();
}

void Volumecontroller::MusicVolume(float /*val*/) {
  // Without its slider there is no value to take, so neither the mixer nor the stored volume
  // changes.
  if (!Musicslider) return;
  float v = Musicslider->value();
  if (v == 0.0f) v = kSilent;
  if (musicmixer) musicmixer->setParameter("MusicVol", decibelsOf(v));
  writePref(world(), keys::MusicVolpp, v);
}

void Volumecontroller::SoundVolume(float /*val*/) {
  if (!soundslider) return;
  float v = soundslider->value();
  if (v == 0.0f) v = kSilent;
  if (soundmixer) soundmixer->setParameter("SoundVol", decibelsOf(v));
  writePref(world(), keys::SoundVolpp, v);
}

void Volumecontroller::setagain() {
  const float music = readPref(world(), keys::MusicVolpp);
  const float sound = readPref(world(), keys::SoundVolpp);
  // The mixers are set directly, so the stored levels apply even in a scene without sliders.
  if (musicmixer) musicmixer->setParameter("MusicVol", decibelsOf(music));
  if (soundmixer) soundmixer->setParameter("SoundVol", decibelsOf(sound));
  // Setting a slider fires its change event, which stores what it shows: the
  // stored value, so nothing changes by it.
  if (Musicslider) Musicslider->setValue(sane(music));
  if (soundslider) soundslider->setValue(sane(sound));
}

void Volumecontroller::reflect(FieldVisitor& v) {
  reflectRef(v, "Musicslider", Musicslider);
  reflectRef(v, "soundslider", soundslider);
}

}  // namespace rf
