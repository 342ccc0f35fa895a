#include <gtest/gtest.h>

#include "game/race/Format.hpp"
#include "game/race/LevelTables.hpp"

namespace rf {
namespace {

TEST(Format, TwoDigitPatternRoundsHalfAwayFromZero) {
  const struct { double value; const char* text; } cases[] = {
      {0.0, "00"}, {8.8, "09"}, {8.8 * 1.0, "09"}, {2.5, "03"}, {9.49, "09"}, {99.5, "100"}, {123.0, "123"},
      {-5.0, "-05"},
  };
  for (const auto& c : cases) EXPECT_EQ(formatTwoDigits(c.value), c.text) << c.value;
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
  const struct { int level; float entry; } cases[] = {
      {1, 10}, {3, 30}, {0, 10}, {-7, 10}, {4, 30}, {1000000, 30}, {INT32_MIN, 10}, {INT32_MAX, 30}};
  for (const auto& c : cases) EXPECT_EQ(levelEntry(table, c.level), c.entry) << c.level;
  EXPECT_FALSE(levelEntry({}, 1).has_value());
}

}  // namespace
}  // namespace rf
