#include <gtest/gtest.h>

#include <limits>

#include "game/race/Format.hpp"
#include "game/race/LevelTables.hpp"

namespace rf {
namespace {

TEST(Format, TwoDigitPatternRoundsHalfAwayFromZero) {
  const struct {
    double value;
    const char* text;
  } cases[] = {
      {0.0, "00"},   {8.8, "09"},    {8.8 * 1.0, "09"}, {2.5, "03"},  {9.49, "09"},
      {99.5, "100"}, {123.0, "123"}, {-5.0, "-05"},     {-0.4, "00"},
  };
  for (const auto& c : cases) EXPECT_EQ(formatTwoDigits(c.value), c.text) << c.value;
}

// A speed set from the configuration or a script can be any float: values past
// the range of a 64-bit integer once took the absolute value of its minimum.
TEST(Format, TwoDigitPatternIsTotalOverFloats) {
  const struct {
    double value;
    const char* text;
  } cases[] = {
      {999999999999999.0, "999999999999999"},  // either side of the integer shortcut
      {1e15, "1000000000000000"},
      {-999999999999998.6, "-999999999999999"},
      {5e18, "5000000000000000000"},
      {-5e18, "-5000000000000000000"},
      {9223372036854775807.0, "9223372036854775808"},
      {-9223372036854775808.0, "-9223372036854775808"},
      {std::numeric_limits<double>::quiet_NaN(), "00"},
      {std::numeric_limits<double>::infinity(), "00"},
      {-std::numeric_limits<double>::infinity(), "00"},
  };
  for (const auto& c : cases) EXPECT_EQ(formatTwoDigits(c.value), c.text) << c.value;
  const std::string largest = formatTwoDigits(std::numeric_limits<float>::max());
  EXPECT_EQ(largest.size(), 39u) << largest;
  EXPECT_EQ(largest.substr(0, 8), "34028234");
  EXPECT_EQ(formatTwoDigits(-std::numeric_limits<double>::max()).size(), 310u);
}

TEST(Format, ShortestDecimal) {
  EXPECT_EQ(shortestDecimal(3.0f), "3");
  EXPECT_EQ(shortestDecimal(3.5f), "3.5");
  EXPECT_EQ(shortestDecimal(10.0f), "10");
  EXPECT_EQ(shortestDecimal(14.5f), "14.5");
}

TEST(Format, MinutesAndSeconds) {
  EXPECT_EQ(minutesSeconds(75), "1:15");
  EXPECT_EQ(minutesSeconds(9), "0:09");
  EXPECT_EQ(minutesSeconds(0), "0:00");
  EXPECT_EQ(minutesSeconds(600), "10:00");
}

// A stored or scripted level can be anything: the tables are never read outside.
TEST(LevelTables, LevelsOutsideTheTableReadItsNearestEnd) {
  const std::vector<float> table = {10, 20, 30};
  const struct {
    int level;
    float entry;
  } cases[] = {{1, 10}, {3, 30}, {0, 10}, {-7, 10}, {4, 30}, {1000000, 30}, {INT32_MIN, 10}, {INT32_MAX, 30}};
  for (const auto& c : cases) EXPECT_EQ(levelEntry(table, c.level), c.entry) << c.level;
  EXPECT_FALSE(levelEntry({}, 1).has_value());
}

}  // namespace
}  // namespace rf
