// The seedable random source: replay, ranges and reseeding.
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "engine/core/Random.hpp"
#include "engine/core/World.hpp"
#include "tests/support/CaseName.hpp"

namespace rf {
namespace {

// Alternates int and float draws from one stream, giving 2n values. Ints up to 1000 in size fit a
// float exactly, so the cast loses nothing and two runs can be compared for strict equality.
std::vector<float> draws(Random& r, int n) {
  std::vector<float> out;
  for (int i = 0; i < n; ++i) {
    out.push_back(static_cast<float>(r.rangeInt(-1000, 1000)));
    out.push_back(r.rangeFloat(-5.0f, 5.0f));
  }
  return out;
}

TEST(RandomSource, SameSeedGivesTheSameDrawsAndReseedReplays) {
  Random a(42), b(42), c(43);
  const std::vector<float> first = draws(a, 500);
  EXPECT_EQ(first, draws(b, 500));
  EXPECT_NE(first, draws(c, 500));
  // By now a has made 1000 draws; without a full reset it would carry on from there instead of
  // replaying the first ones.
  a.reseed(42);
  EXPECT_EQ(first, draws(a, 500));
  // The match also requires that building a World takes no draws from its own source.
  World world(42);
  EXPECT_EQ(first, draws(world.random(), 500));
}

struct IntRange {
  int lo, hi;
};

void PrintTo(const IntRange& r, std::ostream* os) { *os << r.lo << " to " << r.hi; }

class RangeInt : public ::testing::TestWithParam<IntRange> {};

TEST_P(RangeInt, CoversBothEndsAndNothingOutside) {
  const auto [lo, hi] = GetParam();
  Random r(9);
  std::set<int> seen;
  for (int i = 0; i < 2000; ++i) {
    const int v = r.rangeInt(lo, hi);
    ASSERT_GE(v, lo);
    ASSERT_LE(v, hi);
    seen.insert(v);
  }
  // The bounds are asserted above, so the count of distinct values is right only if each one came
  // up, both ends included: -3 to 2 must give 6.
  EXPECT_EQ(seen.size(), static_cast<size_t>(hi - lo + 1));
}

INSTANTIATE_TEST_SUITE_P(Core, RangeInt,
                         ::testing::Values(IntRange{0, 1}, IntRange{-3, 2}, IntRange{1, 6}, IntRange{0, 12},
                                           IntRange{-10, -7}),
                         test::namedBy([](const IntRange& r) { return test::caseName(r.lo, "To", r.hi); }));

TEST(RandomSource, DegenerateIntRangesGiveTheLowEnd) {
  Random r(3);
  EXPECT_EQ(r.rangeInt(5, 5), 5);
  // Reversed bounds are not swapped: the first argument comes back.
  EXPECT_EQ(r.rangeInt(5, 2), 5);
  for (int i = 0; i < 100; ++i) {
    // This range holds 2^32 values, a count that does not fit in 32 bits.
    const int v = r.rangeInt(INT32_MIN, INT32_MAX);
    (void)v;  // the full range must not overflow (UBSan watches)
  }
}

struct FloatRange {
  float lo, hi;
};

void PrintTo(const FloatRange& r, std::ostream* os) { *os << r.lo << " to " << r.hi; }

class RangeFloat : public ::testing::TestWithParam<FloatRange> {};

TEST_P(RangeFloat, StaysWithinBoundsAndSpreads) {
  const auto [lo, hi] = GetParam();
  Random r(11);
  // Each starts at the opposite end, so the spread checks fail unless draws move them.
  float min = hi, max = lo;
  for (int i = 0; i < 5000; ++i) {
    const float v = r.rangeFloat(lo, hi);
    ASSERT_GE(v, lo);
    ASSERT_LE(v, hi);
    min = std::min(min, v);
    max = std::max(max, v);
  }
  // For 100 to 896 the margin is 7.96, so the draws must reach below 107.96 and above 888.04.
  EXPECT_LT(min, lo + (hi - lo) * 0.01f);
  EXPECT_GT(max, hi - (hi - lo) * 0.01f);
}

INSTANTIATE_TEST_SUITE_P(Core, RangeFloat,
                         ::testing::Values(FloatRange{0.0f, 1.0f}, FloatRange{-3.5f, 3.5f},
                                           FloatRange{0.1f, 0.3f}, FloatRange{100.0f, 896.0f}),
                         test::namedBy([](const FloatRange& r) { return test::caseName(r.lo, "To", r.hi); }));

TEST(RandomSource, TopDrawStaysAtTheHighEnd) {
  constexpr uint64_t kTopFirst = 19333426;  // a seed whose first unit() is exactly 1
  Random probe(kTopFirst);
  // If the generator changes and this seed no longer starts with 1, the test stops here instead of
  // passing without reaching the rounding case.
  ASSERT_EQ(probe.unit(), 1.0f);
  // A fresh source, because probe has already used up its first draw.
  Random r(kTopFirst);
  // Bounds for which lo + (hi - lo) * 1 rounds above hi.
  EXPECT_LE(r.rangeFloat(-761.924377f, 431.755737f), 431.755737f);
}

TEST(RandomSource, EqualFloatBoundsGiveThatValue) {
  Random r(5);
  EXPECT_EQ(r.rangeFloat(2.5f, 2.5f), 2.5f);
}

}  // namespace
}  // namespace rf
