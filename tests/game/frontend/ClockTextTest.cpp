/*
 * Checks the conversions between calendar fields, display text and the plain numbers used for
 * comparing and counting down. dateNumber turns month/day/year text into one int, which
 * compareDates orders by year first; secondsOfDay and countdownText go from clock text to seconds
 * and back. Unreadable dates give 0, unreadable times a result that tests false.
 */
#include <gtest/gtest.h>

#include "game/frontend/ClockText.hpp"

namespace rf::test {
namespace {

using namespace clocktext;

TEST(ClockText, DatesAndTimesArePaddedAndTheDateNumberJoinsItsParts) {
  EXPECT_EQ(dateText({2026, 1, 2, 3, 4, 5}), "01/02/2026");
  EXPECT_EQ(timeText({2026, 1, 2, 3, 4, 5}), "03:04:05");
  EXPECT_EQ(timeText({2026, 12, 31, 23, 59, 59}), "23:59:59");
  struct Case {
    const char* text;
    int number;
  };
  // The number is month * 1000000 + day * 10000 + year: 01/02/2026 gives 1000000 + 20000 + 2026 =
  // 1022026.
  for (const Case& c : {Case{"01/02/2026", 1022026}, Case{"12/31/2026", 12312026}, Case{"1/2/2026", 1022026},
                        Case{"", 0}, Case{"12/31", 0}, Case{"a/b/c", 0}, Case{"12/31/2026/1", 0},
                        Case{"13/01/2026", 0}, Case{"-1/02/2026", 0}})
    EXPECT_EQ(dateNumber(c.text), c.number) << c.text;
}

TEST(ClockText, DatesCompareByYearThenMonthThenDay) {
  EXPECT_GT(compareDates(1012027, 12312026), 0) << "a new year is later though its number is smaller";
  EXPECT_LT(compareDates(12312026, 1012027), 0);
  EXPECT_GT(compareDates(7012026, 6302026), 0);
  EXPECT_GT(compareDates(6162026, 6152026), 0);
  EXPECT_EQ(compareDates(6152026, 6152026), 0);
}

TEST(ClockText, TimesOfDayAreReadOnlyWhenTheyAreOne) {
  EXPECT_EQ(secondsOfDay("00:00:00"), 0);
  // 11 * 3600 + 30 * 60 + 5 = 41405.
  EXPECT_EQ(secondsOfDay("11:30:05"), 41405);
  EXPECT_EQ(secondsOfDay("23:59:59"), 86399);
  for (const char* bad : {"", "Standby", "24:00:00", "12:60:00", "12:00", "12:00:00:00", "1 :00:00"})
    EXPECT_FALSE(secondsOfDay(bad)) << bad;
}

TEST(ClockText, CountdownsShowWholeSecondsAndNeverGoBelowZero) {
  struct Case {
    float seconds;
    const char* shown;
  };
  // Fractions are cut off, not rounded, and hours wrap after a day: 90000 - 86400 = 3600 s, shown
  // as 01:00:00.
  for (const Case& c : {Case{7200, "02:00:00"}, Case{3599.9f, "00:59:59"}, Case{5400, "01:30:00"},
                        Case{0.5f, "00:00:00"}, Case{-12, "00:00:00"}, Case{90000, "01:00:00"}})
    EXPECT_EQ(countdownText(c.seconds), c.shown) << c.seconds;
}

}  // namespace
}  // namespace rf::test
