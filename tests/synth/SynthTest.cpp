#include <gtest/gtest.h>

#include <cmath>

#include "engine/synth/Sounds.hpp"
#include "engine/synth/Synth.hpp"

namespace rf {
namespace {

using namespace synth;

float peak(const std::vector<float>& s) {
  float m = 0;
  for (float v : s) m = std::max(m, std::fabs(v));
  return m;
}

TEST(Sounds, EveryGameSoundIsAudibleCleanAndTheSameEachTime) {
  struct Case {
    const char* name;
    ClipPtr (*make)();
  };
  const Case cases[] = {{"horn", makeHorn},         {"coin", makeCoin},       {"fuel", makeFuel},
                        {"nitro", makeNitro},       {"magnet", makeMagnet},   {"crash", makeCrash},
                        {"nearmiss", makeNearMiss}, {"gear", makeGearChange}, {"click", makeClick}};
  for (const Case& c : cases) {
    const ClipPtr a = c.make(), b = c.make();
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(a);
    EXPECT_EQ(a->sampleRate, kRate);
    EXPECT_GT(a->length(), 0.02f);
    EXPECT_LT(a->length(), 2.0f);
    EXPECT_GT(peak(a->samples), 0.3f);
    EXPECT_LE(peak(a->samples), 1.0f);
    for (float v : a->samples) ASSERT_TRUE(std::isfinite(v));
    EXPECT_EQ(a->samples, b->samples);
  }
}

TEST(Sounds, MusicTracksLoopEightBarsAndDifferFromEachOther) {
  const float bpm[] = {124, 104, 132};
  std::vector<ClipPtr> tracks;
  for (int i = 0; i < kMusicTrackCount; ++i) {
    tracks.push_back(makeMusicTrack(i));
    EXPECT_NEAR(tracks[i]->length(), 32 * 60.0f / bpm[i], 0.01f);
    EXPECT_LE(peak(tracks[i]->samples), 1.0f);
  }
  EXPECT_NE(tracks[0]->samples.size(), tracks[1]->samples.size());
  EXPECT_EQ(makeMusicTrack(3)->samples, tracks[0]->samples) << "indices wrap round";
  EXPECT_EQ(makeMusicTrack(-1)->samples.size(), tracks[2]->samples.size());
}

TEST(Synth, PitchAndLengthAreWhatWasAskedFor) {
  EXPECT_FLOAT_EQ(midiToHz(69), 440.0f);
  EXPECT_NEAR(midiToHz(81), 880.0f, 1e-3f);
  const Samples s = tone(Wave::Sine, 441, 1.0f);
  EXPECT_EQ(s.size(), static_cast<size_t>(kRate));
  int crossings = 0;
  for (size_t i = 1; i < s.size(); ++i) crossings += (s[i - 1] < 0) != (s[i] < 0);
  EXPECT_NEAR(crossings, 2 * 441, 2);
  EXPECT_TRUE(tone(Wave::Square, 440, -1.0f).empty());
}

TEST(Synth, EnvelopesRiseFromSilenceAndEndInIt) {
  Samples s(samplesFor(0.5f), 1.0f);
  shape(s, {0.1f, 0.1f, 0.5f, 0.1f});
  EXPECT_EQ(s.front(), 0.0f);
  EXPECT_NEAR(s[samplesFor(0.1f)], 1.0f, 1e-3f);
  EXPECT_NEAR(s[samplesFor(0.3f)], 0.5f, 1e-3f);
  EXPECT_LT(s.back(), 0.01f);
}

TEST(Synth, MixingGrowsTheBufferAndNormalizingKeepsSilence) {
  Samples dst(10, 0.5f);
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
