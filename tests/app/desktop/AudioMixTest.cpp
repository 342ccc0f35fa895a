/*
 * Checks how a mixer turns requested voices into one stream of samples at the device rate. Each
 * test hands update() the whole set of voices wanted now, then mix() adds them into a zeroed
 * buffer and moves them on. A voice missing from the next update() stops, and one that stays keeps
 * its own position.
 */
#include <gtest/gtest.h>

#include "app/desktop/AudioMix.hpp"

namespace rf {
namespace {

ClipPtr clip(std::vector<float> samples, int rate) {
  auto c = std::make_shared<AudioClip>();
  c->sampleRate = rate;
  c->setSamples(samples);
  return c;
}

VoiceRequest voice(const ClipPtr& c, double playhead = 0, float gain = 1, bool loop = false,
                   const void* src = nullptr) {
  // The address of this static is the source for every voice that names none, so such requests
  // count as coming from one and the same source.
  static int tag;
  return {src ? src : &tag, c, playhead, gain, 1.0f, loop, false};
}

std::vector<float> mix(VoiceMixer& m, int frames) {
  std::vector<float> out(frames, 0.0f);
  m.mix(out.data(), frames);
  return out;
}

TEST(VoiceMixer, ResamplesLinearlyToTheDeviceRate) {
  VoiceMixer m(8);
  // The clip moves half a sample a frame: frame 1 falls midway between 0 and 1, and 0.5 times the
  // gain of 0.5 gives 0.25.
  m.update({voice(clip({0, 1, 0, -1}, 4), 0, 0.5f)});  // half the device rate: every other sample is between
  const auto out = mix(m, 8);
  const std::vector<float> expected{0, 0.25f, 0.5f, 0.25f, 0, -0.25f, -0.5f, -0.25f};
  // The eighth frame is not compared, as it lies beyond the last sample with nothing to blend
  // towards.
  for (size_t i = 0; i < 7; ++i) EXPECT_NEAR(out[i], expected[i], 1e-4f) << i;
}

TEST(VoiceMixer, AClipEndsOnceButALoopGoesRound) {
  VoiceMixer m(4);
  const ClipPtr c = clip({1, 1}, 4);
  // The mixer's address serves as a second source, which keeps the two voices apart. Both sound
  // for two frames, then the loop alone.
  m.update({voice(c), voice(c, 0, 1, true, &m)});
  const auto out = mix(m, 4);
  EXPECT_EQ(out, (std::vector<float>{2, 2, 1, 1}));
  EXPECT_EQ(m.voiceCount(), 1u) << "the finished one-off voice is dropped";
}

TEST(VoiceMixer, VoicesKeepTheirOwnPositionUnlessTheyDriftFar) {
  std::vector<float> ramp(1000);
  for (size_t i = 0; i < ramp.size(); ++i) ramp[i] = static_cast<float>(i) / 1000.0f;  // its own position
  const ClipPtr c = clip(ramp, 100);
  VoiceMixer m(100);
  m.update({voice(c, 0.0)});
  mix(m, 10);
  // The engine's playhead jitters a little: the voice carries on without a jump.
  m.update({voice(c, 0.12)});
  // Ten frames at 100 a second put the voice at 0.10 s, sample 10. Following the request for 0.12
  // would have given 0.012.
  EXPECT_NEAR(mix(m, 1)[0], 0.010f, 1e-4f);
  // A restart or a seek is far: the voice follows it.
  m.update({voice(c, 5.0)});
  EXPECT_NEAR(mix(m, 1)[0], 0.500f, 1e-4f);
}

TEST(VoiceMixer, TwoOneShotsOfOneClipPlayTogetherAndStopWhenGone) {
  const ClipPtr c = clip(std::vector<float>(100, 0.25f), 10);
  VoiceMixer m(10);
  int source;
  // Source, clip and position are all the same, yet both must sound: 0.25 twice is 0.5.
  VoiceRequest a = voice(c, 0, 1, false, &source), b = voice(c, 0, 1, false, &source);
  a.oneShot = b.oneShot = true;
  m.update({a, b});
  EXPECT_NEAR(mix(m, 1)[0], 0.5f, 1e-4f);
  m.update({a});
  EXPECT_NEAR(mix(m, 1)[0], 0.25f, 1e-4f);
  m.update({});
  EXPECT_FLOAT_EQ(mix(m, 1)[0], 0.0f);
}

TEST(VoiceMixer, EmptyOrBrokenClipsAreSkipped) {
  VoiceMixer m(10);
  // No clip, a clip without samples, and a rate of zero, which could not give a step through the
  // clip.
  m.update({voice(nullptr), voice(clip({}, 10)), voice(clip({1}, 0))});
  EXPECT_EQ(m.voiceCount(), 0u);
}

}  // namespace
}  // namespace rf
