/*
 * Converts float levels to the 16-bit steps a clip stores.
 */
#include <algorithm>
#include <cmath>

#include "engine/audio/Audio.hpp"

namespace rf {

int16_t AudioClip::sampleOf(float level) {
  // Clamping first bounds the result to ±32767; 0.5 gives 16384.
  return static_cast<int16_t>(std::lround(std::clamp(level, -1.0f, 1.0f) * 32767.0f));
}

void AudioClip::setSamples(const std::vector<float>& levels) {
  samples.resize(levels.size());
  for (size_t i = 0; i < levels.size(); ++i) samples[i] = sampleOf(levels[i]);
}

}  // namespace rf
