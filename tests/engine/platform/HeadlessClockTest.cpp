/*
 * Drives HeadlessPlatform's clock by hand and reads it back as a local date and time in whole
 * seconds. Each case starts from a new platform, so from noon on 1 January 2026 until it sets
 * another time. Together the tests fix how fractions of a second add up, are dropped or are
 * ignored.
 */
#include <gtest/gtest.h>

#include <limits>

#include "engine/platform/Platform.hpp"
#include "tests/engine/platform/DateTimeOps.hpp"

namespace rf {

namespace {

const LocalDateTime kStart{2026, 1, 1, 12, 0, 0};

TEST(HeadlessClock, StartsAtAFixedLocalTime) {
  HeadlessPlatform platform;
  EXPECT_EQ(platform.localNow(), kStart);
  platform.advanceClock(90.0);
  EXPECT_EQ(platform.localNow(), (LocalDateTime{2026, 1, 1, 12, 1, 30}));
}

TEST(HeadlessClock, FractionsOfASecondAccumulate) {
  HeadlessPlatform platform;
  // 0.4 and 0.8 still read as the starting second; the third step makes 1.2 and shows one second
  // more.
  platform.advanceClock(0.4);
  EXPECT_EQ(platform.localNow(), kStart);
  platform.advanceClock(0.4);
  EXPECT_EQ(platform.localNow(), kStart);
  platform.advanceClock(0.4);
  EXPECT_EQ(platform.localNow(), (LocalDateTime{2026, 1, 1, 12, 0, 1}));
}

TEST(HeadlessClock, AnHourOfSixtyHertzFramesIsAnHour) {
  HeadlessPlatform platform;
  // 1/60 has no exact double, so 216000 steps must not drift: a total a hair under 3600 would read
  // 12:59:59.
  for (int frame = 0; frame < 60 * 3600; ++frame) platform.advanceClock(1.0 / 60.0);
  EXPECT_EQ(platform.localNow(), (LocalDateTime{2026, 1, 1, 13, 0, 0}));
}

// The last case steps back: half a second before midnight must read 23:59:59, so the time is
// rounded down, not towards zero.
TEST(HeadlessClock, SetThenAdvanceAcrossDayMonthAndYearEnds) {
  const struct {
    LocalDateTime set;
    double step;
    LocalDateTime expect;
  } cases[] = {
      {{2027, 12, 31, 23, 59, 59}, 1.0, {2028, 1, 1, 0, 0, 0}},
      {{2028, 2, 28, 23, 59, 59}, 1.0, {2028, 2, 29, 0, 0, 0}},
      {{2028, 2, 29, 23, 59, 59}, 1.0, {2028, 3, 1, 0, 0, 0}},
      {{2027, 2, 28, 23, 59, 59}, 1.0, {2027, 3, 1, 0, 0, 0}},
      {{2026, 4, 30, 12, 0, 0}, 86400.0 * 2, {2026, 5, 2, 12, 0, 0}},
      {{2026, 1, 1, 0, 0, 0}, -0.5, {2025, 12, 31, 23, 59, 59}},
  };
  for (const auto& c : cases) {
    HeadlessPlatform platform;
    platform.setClock(c.set);
    EXPECT_EQ(platform.localNow(), c.set);
    platform.advanceClock(c.step);
    EXPECT_EQ(platform.localNow(), c.expect) << "from " << c.set << " by " << c.step;
  }
}

TEST(HeadlessClock, SettingTheClockDropsTheFractionSoFar) {
  HeadlessPlatform platform;
  platform.advanceClock(0.75);
  platform.setClock({2030, 6, 1, 8, 0, 0});
  // A kept fraction would make 0.75 + 0.5 = 1.25 and show 8:00:01.
  platform.advanceClock(0.5);
  EXPECT_EQ(platform.localNow(), (LocalDateTime{2030, 6, 1, 8, 0, 0}));
}

TEST(HeadlessClock, ANonFiniteStepIsIgnored) {
  HeadlessPlatform platform;
  platform.advanceClock(std::numeric_limits<double>::quiet_NaN());
  platform.advanceClock(std::numeric_limits<double>::infinity());
  EXPECT_EQ(platform.localNow(), kStart);
}

}  // namespace
}  // namespace rf
