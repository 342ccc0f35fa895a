#include <gtest/gtest.h>

#include "engine/platform/Platform.hpp"
#include "tests/engine/platform/DateTimeOps.hpp"

namespace rf {
namespace {

struct KnownDate {
  LocalDateTime date;
  long long seconds;
};

// Seconds from an independent proleptic Gregorian reference.
const KnownDate kKnown[] = {
    {{1970, 1, 1, 0, 0, 0}, 0},
    {{1969, 12, 31, 23, 59, 59}, -1},
    {{2000, 2, 29, 0, 0, 0}, 951782400},  // a century that is a leap year
    {{2000, 3, 1, 0, 0, 0}, 951868800},
    {{1900, 3, 1, 0, 0, 0}, -2203891200},  // a century that is not
    {{2100, 2, 28, 23, 59, 59}, 4107542399},
    {{2100, 3, 1, 0, 0, 0}, 4107542400},
    {{2026, 1, 1, 12, 0, 0}, 1767268800},
    {{2027, 12, 31, 23, 59, 59}, 1830297599},
    {{2028, 2, 29, 6, 30, 15}, 1835418615},
    {{2028, 3, 1, 0, 0, 0}, 1835481600},
    {{1600, 1, 1, 0, 0, 0}, -11676096000},
    {{1, 1, 1, 0, 0, 0}, -62135596800},
    {{9999, 12, 31, 23, 59, 59}, 253402300799},
};

TEST(Calendar, KnownDatesConvertBothWays) {
  for (const auto& k : kKnown) {
    EXPECT_EQ(toEpochSeconds(k.date), k.seconds) << k.date;
    EXPECT_EQ(fromEpochSeconds(k.seconds), k.date) << k.seconds;
  }
}

// Day by day over four centuries: each day round-trips and the next day is
// either the next date in the month or the first of the next month.
TEST(Calendar, EveryDayFollowsTheOneBefore) {
  const long long first = toEpochSeconds({1899, 12, 31, 0, 0, 0});
  LocalDateTime previous = fromEpochSeconds(first);
  int leapDays = 0;
  for (long long day = 1; day <= 146097; ++day) {
    const long long s = first + day * 86400;
    const LocalDateTime t = fromEpochSeconds(s);
    ASSERT_EQ(toEpochSeconds(t), s) << t;
    const bool sameMonth = t.year == previous.year && t.month == previous.month && t.day == previous.day + 1;
    const bool nextMonth =
        t.day == 1 &&
        (t.month == previous.month + 1 ? t.year == previous.year
                                       : t.month == 1 && previous.month == 12 && t.year == previous.year + 1);
    ASSERT_TRUE(sameMonth || nextMonth) << previous << " -> " << t;
    if (t.month == 2 && t.day == 29) ++leapDays;
    previous = t;
  }
  EXPECT_EQ(leapDays, 97);  // a 400-year Gregorian cycle
}

TEST(Calendar, FieldsOutOfRangeCarryOver) {
  const struct {
    LocalDateTime given, means;
  } cases[] = {
      {{2026, 1, 32, 0, 0, 0}, {2026, 2, 1, 0, 0, 0}},  {{2028, 3, 0, 0, 0, 0}, {2028, 2, 29, 0, 0, 0}},
      {{2026, 13, 1, 0, 0, 0}, {2027, 1, 1, 0, 0, 0}},  {{2026, 0, 15, 0, 0, 0}, {2025, 12, 15, 0, 0, 0}},
      {{2026, -11, 1, 0, 0, 0}, {2025, 1, 1, 0, 0, 0}}, {{2026, 12, 31, 24, 0, 0}, {2027, 1, 1, 0, 0, 0}},
      {{2026, 1, 1, 0, 0, 60}, {2026, 1, 1, 0, 1, 0}},  {{2026, 1, 1, 0, -1, 0}, {2025, 12, 31, 23, 59, 0}},
  };
  for (const auto& c : cases) EXPECT_EQ(fromEpochSeconds(toEpochSeconds(c.given)), c.means) << c.given;
}

}  // namespace
}  // namespace rf
