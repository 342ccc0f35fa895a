#include <algorithm>
#include <cmath>

#include "engine/audio/Audio.hpp"

namespace rf {

void AudioClip::setSamples(const std::vector<float>& levels) {
  samples.resize(levels.size());
  for (size_t i = 0; i < levels.size(); ++i)
    samples[i] = static_cast<int16_t>(std::lround(std::clamp(levels[i], -1.0f, 1.0f) * 32767.0f));
}

}  // namespace rf
