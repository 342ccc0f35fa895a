/*
 * Checks that a mixer parameter set in decibels is clamped, turned into a linear gain for its
 * group, and left as it was when a set is refused.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/audio/Audio.hpp"

namespace rf {
namespace {

// One row: the decibels passed in, the value kept after clamping to -80 to 20, and the resulting
// gain, which is 10^(stored / 20) above the floor; -20 gives 0.1.
struct DbCase {
  float set, stored, gain;
};

TEST(AudioMixer, DecibelsClampAndMapToLinearGain) {
  const DbCase cases[] = {
      {0.0f, 0.0f, 1.0f},
      {-6.0206f, -6.0206f, 0.5f},
      {-20.0f, -20.0f, 0.1f},
      {20.0f, 20.0f, 10.0f},
      {35.0f, 20.0f, 10.0f},  // too loud: capped
      {-79.0f, -79.0f, std::pow(10.0f, -79.0f / 20.0f)},
      {-80.0f, -80.0f, 0.0f},  // the floor is silence, not a whisper
      {-200.0f, -80.0f, 0.0f},
      {-std::numeric_limits<float>::infinity(), -80.0f, 0.0f},
  };
  for (const DbCase& c : cases) {
    AudioMixer m;
    ASSERT_TRUE(m.setParameter("MusicVol", c.set)) << c.set;
    EXPECT_FLOAT_EQ(m.parameter("MusicVol"), c.stored) << c.set;
    // The tolerance is tight enough to tell -79 dB, a gain of about 0.00011, from true silence.
    EXPECT_NEAR(m.gain(AudioMixer::Group::Music), c.gain, 1e-5f) << c.set;
    EXPECT_FLOAT_EQ(m.gain(AudioMixer::Group::Sound), 1.0f) << "groups are independent";
  }
}

TEST(AudioMixer, RejectsUnknownNamesAndNaN) {
  AudioMixer m;
  EXPECT_EQ(m.parameters().size(), 2u);
  EXPECT_FLOAT_EQ(m.parameter("SoundVol"), 0.0f);
  EXPECT_FALSE(m.setParameter("MasterVol", -10.0f));
  EXPECT_FALSE(m.setParameter("musicvol", -10.0f));  // names are exact
  EXPECT_EQ(m.parameters().count("MasterVol"), 0u);
  ASSERT_TRUE(m.setParameter("SoundVol", -10.0f));
  // NaN is tried after a good value so that the next check shows the -10 survived the refused set.
  EXPECT_FALSE(m.setParameter("SoundVol", std::numeric_limits<float>::quiet_NaN()));
  EXPECT_FLOAT_EQ(m.parameter("SoundVol"), -10.0f);
}

}  // namespace
}  // namespace rf
