// A recording's frame lengths, held in blocks: reading back what went in across
// every block edge, and the ways a recording fills and empties them.
#include <gtest/gtest.h>

#include <vector>

#include "engine/replay/FrameTimes.hpp"

namespace rf {
namespace {

// Neighbouring frames differ by about a microsecond, so a value read from the slot next door shows
// up as a mismatch.
float lengthOf(size_t frame) { return 0.016f + 0.000001f * static_cast<float>(frame % 977); }

TEST(FrameTimes, EveryFrameReadsBackAcrossBlockEdges) {
  constexpr size_t kB = FrameTimes::kBlock;
  // No frames, a single one, one short of a block, exactly a block, one over, and three full
  // blocks with a part of a fourth.
  for (size_t frames : {size_t{0}, size_t{1}, kB - 1, kB, kB + 1, 3 * kB + 17}) {
    SCOPED_TRACE(frames);
    FrameTimes times;
    std::vector<float> plain;
    for (size_t i = 0; i < frames; ++i) {
      times.push_back(lengthOf(i));
      plain.push_back(lengthOf(i));
    }
    ASSERT_EQ(times.size(), frames);
    EXPECT_EQ(times.empty(), frames == 0);
    for (size_t i = 0; i < frames; ++i) ASSERT_EQ(times[i], plain[i]) << "frame " << i;
    EXPECT_EQ(std::vector<float>(times.begin(), times.end()), plain);
    const FrameTimes copy = times;
    EXPECT_EQ(copy, times);
  }
}

TEST(FrameTimes, RunsOfEqualFramesFillBlocksAsSingleFramesDo) {
  constexpr size_t kB = FrameTimes::kBlock;
  FrameTimes byRuns, oneByOne;
  const struct {
    size_t count;
    float seconds;
  } runs[] = {{3, 0.02f}, {kB - 3, 1.0f / 60}, {0, 0.5f}, {2 * kB + 5, 0.017f}, {1, 0.1f}};
  // The first two runs fill one block exactly, the run of zero must add nothing, and the fourth
  // starts on a block edge and crosses two more. The last frame lands at index 3 * kB + 5, making
  // 3 * kB + 6 in all.
  for (const auto& run : runs) {
    byRuns.append(run.count, run.seconds);
    for (size_t i = 0; i < run.count; ++i) oneByOne.push_back(run.seconds);
  }
  EXPECT_EQ(byRuns.size(), 3 * kB + 6);
  EXPECT_EQ(byRuns, oneByOne);
  EXPECT_EQ(byRuns[kB - 1], 1.0f / 60);
  EXPECT_EQ(byRuns[kB], 0.017f);
  EXPECT_EQ(byRuns[3 * kB + 5], 0.1f);

  byRuns.assign(2, 0.25f);
  EXPECT_EQ(byRuns, (FrameTimes{0.25f, 0.25f}));
  EXPECT_FALSE(byRuns == oneByOne);
  byRuns.clear();
  EXPECT_TRUE(byRuns.empty());
  EXPECT_EQ(byRuns.begin(), byRuns.end());
  // A cleared recording must take new frames from its start again.
  byRuns.push_back(0.5f);
  EXPECT_EQ(byRuns, FrameTimes{0.5f});
}

}  // namespace
}  // namespace rf
