/*
 * Holds both group levels in decibels by parameter name and converts them to linear gain on
 * request.
 */
#include <algorithm>
#include <cmath>

#include "engine/audio/Audio.hpp"

namespace rf {

namespace {
const char* nameOf(AudioMixer::Group g) { return g == AudioMixer::Group::Music ? "MusicVol" : "SoundVol"; }
}  // namespace

AudioMixer::AudioMixer() : params_{{"MusicVol", 0.0f}, {"SoundVol", 0.0f}} {}

bool AudioMixer::setParameter(const std::string& name, float decibels) {
  auto it = params_.find(name);
  // NaN is refused here because clamp would let it through.
  if (it == params_.end() || std::isnan(decibels)) return false;
  it->second = std::clamp(decibels, kMinDecibels, kMaxDecibels);
  return true;
}

float AudioMixer::parameter(const std::string& name) const {
  auto it = params_.find(name);
  return it == params_.end() ? 0.0f : it->second;
}

float AudioMixer::gain(Group g) const {
  const float db = parameter(nameOf(g));
  // -20 dB gives 0.1; the floor would give 0.0001, so it is cut to 0.
  return db <= kMinDecibels ? 0.0f : std::pow(10.0f, db / 20.0f);
}

}  // namespace rf
