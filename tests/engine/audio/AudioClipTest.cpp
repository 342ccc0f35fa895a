/*
 * Checks how AudioClip turns float levels into 16-bit samples and back.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/audio/Audio.hpp"

namespace rf {
namespace {

TEST(AudioClip, LevelsRoundToTheNearestStepAndLoudOnesClip) {
  struct Case {
    float level;
    int16_t stored;
  };
  // Full scale is 32767 on both sides. A level of 0.5 gives 16383.5 and is stored as 16384, with
  // -0.5 as its mirror, while a quarter of a step rounds to 0.
  const Case cases[] = {{0.0f, 0},       {1.0f, 32767}, {-1.0f, -32767},   {0.5f, 16384},
                        {-0.5f, -16384}, {2.5f, 32767}, {-7.0f, -32767},   {0.25f / 32767.0f, 0},
                        {1e-4f, 3},      {-1e-4f, -3},  {0.999999f, 32767}};
  std::vector<float> levels;
  for (const Case& c : cases) levels.push_back(c.level);
  AudioClip clip;
  clip.setSamples(levels);
  ASSERT_EQ(clip.samples.size(), levels.size());
  for (size_t i = 0; i < levels.size(); ++i) {
    SCOPED_TRACE(levels[i]);
    EXPECT_EQ(clip.samples[i], cases[i].stored);
    // Levels outside -1 to 1 are left out because clipping moves them by more than half a step.
    if (levels[i] >= -1.0f && levels[i] <= 1.0f) {
      EXPECT_NEAR(clip.at(i), levels[i], 0.5f * AudioClip::kUnit);
    }
  }
}

}  // namespace
}  // namespace rf
