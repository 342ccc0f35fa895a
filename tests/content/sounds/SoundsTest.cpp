// The game's own sounds and music, composed from the engine's synthesiser.
#include <gtest/gtest.h>

#include <cmath>

#include "content/sounds/Sounds.hpp"
#include "engine/synth/Synth.hpp"

namespace rf {
namespace {

using namespace synth;

// Returns the largest absolute level in the clip as a float read through at(), so a clip without
// samples gives 0.
float peak(const AudioClip& c) {
  float m = 0;
  for (size_t i = 0; i < c.samples.size(); ++i) m = std::max(m, std::fabs(c.at(i)));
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
    // Each maker runs twice so that the sample comparison at the end of the loop catches a sound
    // that depends on left-over state or on unseeded randomness.
    const ClipPtr a = c.make(), b = c.make();
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(a);
    EXPECT_EQ(a->sampleRate, kRate);
    EXPECT_GT(a->length(), 0.02f);
    EXPECT_LT(a->length(), 2.0f);
    EXPECT_GT(peak(*a), 0.3f);
    EXPECT_LT(peak(*a), 1.0f) << "no sample clipped";
    EXPECT_EQ(a->samples, b->samples);
  }
}

TEST(Sounds, MusicTracksLoopEightBarsAndDifferFromEachOther) {
  const float bpm[] = {124, 104, 132};
  std::vector<ClipPtr> tracks;
  for (int i = 0; i < kMusicTrackCount; ++i) {
    tracks.push_back(makeMusicTrack(i));
    // Eight bars of four beats are 32 beats: at 124 beats a minute that is 32 * 60 / 124, about
    // 15.48 s. The bpm table needs an entry for each index below kMusicTrackCount.
    EXPECT_NEAR(tracks[i]->length(), 32 * 60.0f / bpm[i], 0.01f);
    EXPECT_LT(peak(*tracks[i]), 1.0f) << "no sample clipped";
  }
  EXPECT_NE(tracks[0]->samples.size(), tracks[1]->samples.size());
  EXPECT_EQ(makeMusicTrack(3)->samples, tracks[0]->samples) << "indices wrap round";
  // Index -1 wraps to the last track, which a plain % on a negative int would not do.
  EXPECT_EQ(makeMusicTrack(-1)->samples.size(), tracks[2]->samples.size());
}

}  // namespace
}  // namespace rf
