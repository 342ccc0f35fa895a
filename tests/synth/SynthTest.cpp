/*
 * Checks the synth on short generated buffers: pitch and length, envelope, mixing, normalizing and
 * filters, mostly by comparing single samples or the largest absolute value.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/synth/Synth.hpp"

namespace rf {
namespace {

using namespace synth;

float peak(const std::vector<float>& s) {
  float m = 0;
  for (float v : s) m = std::max(m, std::fabs(v));
  return m;
}

TEST(Synth, PitchAndLengthAreWhatWasAskedFor) {
  EXPECT_FLOAT_EQ(midiToHz(69), 440.0f);
  EXPECT_NEAR(midiToHz(81), 880.0f, 1e-3f);
  const Samples s = tone(Wave::Sine, 441, 1.0f);
  EXPECT_EQ(s.size(), static_cast<size_t>(kRate));
  int crossings = 0;
  // A sine changes sign twice per cycle, so 441 Hz over one second gives about 882 crossings.
  for (size_t i = 1; i < s.size(); ++i) crossings += (s[i - 1] < 0) != (s[i] < 0);
  EXPECT_NEAR(crossings, 2 * 441, 2);
  EXPECT_TRUE(tone(Wave::Square, 440, -1.0f).empty());
}

TEST(Synth, EnvelopesRiseFromSilenceAndEndInIt) {
  Samples s(samplesFor(0.5f), 1.0f);
  shape(s, {0.1f, 0.1f, 0.5f, 0.1f});
  EXPECT_EQ(s.front(), 0.0f);
  EXPECT_NEAR(s[samplesFor(0.1f)], 1.0f, 1e-3f);
  // Attack and decay take 0.1 s each, so 0.3 s lies in the sustain at 0.5.
  EXPECT_NEAR(s[samplesFor(0.3f)], 0.5f, 1e-3f);
  EXPECT_LT(s.back(), 0.01f);
}

TEST(Synth, MixingGrowsTheBufferAndNormalizingKeepsSilence) {
  Samples dst(10, 0.5f);
  // Ten samples placed at index 5 end at 15; where both overlap, 0.5 + 2 * 0.25 gives 1.0.
  mixInto(dst, Samples(10, 0.25f), 5.0f / kRate, 2.0f);
  ASSERT_EQ(dst.size(), 15u);
  EXPECT_FLOAT_EQ(dst[4], 0.5f);
  EXPECT_FLOAT_EQ(dst[5], 1.0f);
  EXPECT_FLOAT_EQ(dst[14], 0.5f);
  Samples silent(100, 0.0f);
  normalize(silent);
  EXPECT_EQ(peak(silent), 0.0f);
  normalize(dst, 0.5f);
  EXPECT_FLOAT_EQ(peak(dst), 0.5f);
}

TEST(Synth, FiltersPassTheirBandAndStopTheOther) {
  Samples low = tone(Wave::Sine, 100, 0.5f), high = tone(Wave::Sine, 8000, 0.5f);
  // The filters change their buffer in place, so the high-pass half needs untouched copies.
  Samples lowCopy = low, highCopy = high;
  lowPass(high, 500);
  lowPass(low, 500);
  EXPECT_LT(peak(high), 0.15f);
  EXPECT_GT(peak(low), 0.9f);
  highPass(lowCopy, 1500);
  highPass(highCopy, 1500);
  EXPECT_LT(peak(lowCopy), 0.1f);
  EXPECT_GT(peak(highCopy), 0.7f);
}

}  // namespace
}  // namespace rf
