/*
 * Tests the synthesizer from single tones up to whole songs. The first tests run tones, envelopes,
 * mixing and filters on small buffers and check lengths, levels and chosen samples. The last one
 * renders a song in one piece, normalizes it and demands that makeSongClip give the same samples
 * for every chunk size tried. Most steps change their buffer in place, so a test that needs the
 * input twice copies it first.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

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
  // One second at 441 Hz crosses zero twice a cycle, 882 times in all. The tolerance of 2 allows
  // for the two ends.
  const Samples s = tone(Wave::Sine, 441, 1.0f);
  EXPECT_EQ(s.size(), static_cast<size_t>(kRate));
  int crossings = 0;
  for (size_t i = 1; i < s.size(); ++i) crossings += (s[i - 1] < 0) != (s[i] < 0);
  EXPECT_NEAR(crossings, 2 * 441, 2);
  EXPECT_TRUE(tone(Wave::Square, 440, -1.0f).empty());
}

TEST(Synth, EnvelopesRiseFromSilenceAndEndInIt) {
  // In a buffer of ones the shaped samples are the envelope itself. It peaks at 0.1 s, has settled
  // at the sustain level of 0.5 by 0.3 s and falls to nearly nothing at the end.
  Samples s(samplesFor(0.5f), 1.0f);
  shape(s, {0.1f, 0.1f, 0.5f, 0.1f});
  EXPECT_EQ(s.front(), 0.0f);
  EXPECT_NEAR(s[samplesFor(0.1f)], 1.0f, 1e-3f);
  EXPECT_NEAR(s[samplesFor(0.3f)], 0.5f, 1e-3f);
  EXPECT_LT(s.back(), 0.01f);
}

TEST(Synth, MixingGrowsTheBufferAndNormalizingKeepsSilence) {
  Samples dst(10, 0.5f);
  // Mixes in from sample 5 at double gain, so the buffer grows to 15. Sample 4 stays 0.5, sample 5
  // becomes 0.5 + 0.25 * 2 = 1, and sample 14 holds only the added 0.5.
  mixInto(dst, Samples(10, 0.25f), 5.0f / kRate, 2.0f);
  ASSERT_EQ(dst.size(), 15u);
  EXPECT_FLOAT_EQ(dst[4], 0.5f);
  EXPECT_FLOAT_EQ(dst[5], 1.0f);
  EXPECT_FLOAT_EQ(dst[14], 0.5f);
  Samples silent(100, 0.0f);
  // The peak is zero here, so scaling by its inverse would fill the buffer with NaN.
  normalize(silent);
  EXPECT_EQ(peak(silent), 0.0f);
  normalize(dst, 0.5f);
  EXPECT_FLOAT_EQ(peak(dst), 0.5f);
}

TEST(Synth, FiltersPassTheirBandAndStopTheOther) {
  Samples low = tone(Wave::Sine, 100, 0.5f), high = tone(Wave::Sine, 8000, 0.5f);
  // Copied before the low pass runs, so that the high pass gets the untouched tones.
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

// A song of a second and a half whose notes and drums cross every kind of
// chunk edge: one rings past the loop's end, one is longer than the loop, and
// a drum hit wraps round to the start.
Song shortSong() {
  Song song;
  // Four beats at 160 a minute last 4 * 60 / 160 = 1.5 seconds.
  song.bpm = 160;
  song.beats = 4;
  Part lead{Wave::Square, {0.005f, 0.05f, 0.6f, 0.05f}, 0.3f, 2500, {}};
  for (int i = 0; i < 8; ++i) lead.notes.push_back({i * 0.5f, 0.45f, 72 + i % 3 * 4, i % 2 ? 0.7f : 1.0f});
  lead.notes.push_back({3.7f, 0.8f, 79});  // rings on past the end, into the start
  Part hiss{Wave::Noise,
            {0.1f, 0.2f, 0.5f, 0.3f},
            0.1f,
            0,
            {{1.0f, 6.0f, 60}}};  // longer than the loop, unfiltered
  Part bass{Wave::Saw, {}, 0.25f, 600, {{0, 2.0f, 40}, {2.0f, 2.0f, 43}}};
  song.parts = {lead, hiss, bass};
  for (int beat = 0; beat < 4; ++beat) {
    song.drums.push_back({static_cast<float>(beat), beat % 2 ? Drum::Snare : Drum::Kick});
    song.drums.push_back({beat + 0.5f, Drum::Hat, 0.6f});
  }
  song.drums.push_back({3.75f, Drum::Kick, 0.8f});  // wraps round
  return song;
}

TEST(Synth, ASongComposedInChunksIsTheWholeRenderNormalizedToTheBit) {
  struct Case {
    const char* name;
    Song song;
    float peak;
  };
  Song silent;
  silent.beats = 2;
  Song drumsOnly = shortSong();
  drumsOnly.parts.clear();
  const Case cases[] = {
      {"short song", shortSong(), 0.8f}, {"drums only", drumsOnly, 0.5f}, {"silence", silent, 0.8f}};
  for (const Case& c : cases) {
    Samples whole = render(c.song);
    ASSERT_EQ(whole.size(), songSamples(c.song));
    normalize(whole, c.peak);
    const ClipPtr expected = makeClip("song", whole);
    // Runs from zero and single samples to one chunk larger than the song. None may change the
    // result, though normalizing depends on the peak of the whole song.
    for (size_t chunk :
         {size_t{0}, size_t{1}, size_t{7}, size_t{1000}, size_t{16384}, whole.size(), whole.size() + 5}) {
      SCOPED_TRACE(std::string(c.name) + ", chunk " + std::to_string(chunk));
      const ClipPtr clip = makeSongClip("song", c.song, c.peak, chunk);
      EXPECT_EQ(clip->name, "song");
      EXPECT_EQ(clip->sampleRate, kRate);
      // Compared without a tolerance: even a rounding difference at a chunk edge fails.
      EXPECT_EQ(clip->samples, expected->samples);
    }
  }
}

}  // namespace
}  // namespace rf
