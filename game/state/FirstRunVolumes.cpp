/*
 * Seeds the stored volumes on a first run and turns the stored slider values into mixer levels.
 * The seeding has to come before applyStoredVolumes(), because the volume keys fall back to 0,
 * which would set the mixer to -80 dB.
 */
#include "game/state/FirstRunVolumes.hpp"

#include <cmath>

#include "engine/audio/Audio.hpp"
#include "engine/core/World.hpp"
#include "game/state/Prefs.hpp"

namespace rf {

namespace {

constexpr float kSilentVolume = 0.0001f;  // -80 dB, the mixer's floor

}  // namespace

void runFirstRunVolumes(World& world) {
  if (readPref(world, keys::fopensound) == 0) {
    writePref(world, keys::MusicVolpp, 1.0f);
    writePref(world, keys::SoundVolpp, 1.0f);
    // With the flag set, a slider later moved to 0 is not put back to full.
    writePref(world, keys::fopensound, 1);
  }
  if (readPref(world, keys::myfirst) == 0) {
    writePref(world, keys::musicvalue, 1.0f);
    writePref(world, keys::soundvalue, 1.0f);
    writePref(world, keys::myfirst, 1);
  }
}

float volumeToDecibels(float volume) {
  if (!(volume >= kSilentVolume)) volume = kSilentVolume;  // also NaN
  // Full volume gives 0 dB, 0.5 about -6 dB.
  return 20.0f * std::log10(volume);
}

void applyStoredVolumes(World& world) {
  AudioSystem* audio = world.service<AudioSystem>();
  if (!audio) return;
  audio->mixer().setParameter("MusicVol", volumeToDecibels(readPref(world, keys::MusicVolpp)));
  audio->mixer().setParameter("SoundVol", volumeToDecibels(readPref(world, keys::SoundVolpp)));
}

}  // namespace rf
