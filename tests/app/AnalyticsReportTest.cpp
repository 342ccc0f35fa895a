// The analytics report's three forms, on a small set of counts.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "app/AnalyticsReport.hpp"

namespace rf {
namespace {

// Rows of day, event and count, then the number of runs. One event falls on both days, so its
// total has to be summed: 2 + 3 = 5, and 6 events in all.
const EventReport kTwoDays = {{{"2026-12-23", "time_desert_selected", 2},
                               {"2026-12-24", "Completed_Level_1_time_mode", 1},
                               {"2026-12-24", "time_desert_selected", 3}},
                              2};

// Counts line up two spaces after the longest name, 27 characters. The first day keeps that width
// though the long name is not among its events, so the width belongs to the whole report.
TEST(AnalyticsReport, TextListsTotalsPerEventThenEachDay) {
  EXPECT_EQ(formatAnalyticsReport(kTwoDays, ReportFormat::Text, "a.sqlite3"),
            "Analytics events in a.sqlite3: 6 from 2 runs\n"
            "\n"
            "Per event\n"
            "  Completed_Level_1_time_mode  1\n"
            "  time_desert_selected         5\n"
            "\n"
            "Per day\n"
            "  2026-12-23\n"
            "    time_desert_selected         2\n"
            "  2026-12-24\n"
            "    Completed_Level_1_time_mode  1\n"
            "    time_desert_selected         3\n");
  // With no events the report ends after its headline, without the two section headings.
  EXPECT_EQ(formatAnalyticsReport({}, ReportFormat::Text, "a.sqlite3"),
            "Analytics events in a.sqlite3: 0 from 0 runs\n");
}

TEST(AnalyticsReport, CsvHasOneRowPerDayAndEventAndQuotesWhatNeedsIt) {
  EventReport odd = kTwoDays;
  // The comma forces quotes round the field, and each quote inside it is doubled.
  odd.perDay.push_back({"2026-12-24", "a,\"b\"", 1});  // a damaged store could hold anything
  EXPECT_EQ(formatAnalyticsReport(odd, ReportFormat::Csv, "a.sqlite3"),
            "day,event,count\n"
            "2026-12-23,time_desert_selected,2\n"
            "2026-12-24,Completed_Level_1_time_mode,1\n"
            "2026-12-24,time_desert_selected,3\n"
            "2026-12-24,\"a,\"\"b\"\"\",1\n");
}

TEST(AnalyticsReport, JsonHoldsTheTotalsAndTheDays) {
  // Parsed rather than compared as text, so spacing and key order are free to change.
  const auto j = nlohmann::json::parse(formatAnalyticsReport(kTwoDays, ReportFormat::Json, "a.sqlite3"));
  EXPECT_EQ(j["store"], "a.sqlite3");
  EXPECT_EQ(j["sessions"], 2);
  EXPECT_EQ(j["events"]["time_desert_selected"], 5);
  // Stops the test here on a wrong size, since the lines below index the second day.
  ASSERT_EQ(j["days"].size(), 2u);
  EXPECT_EQ(j["days"][1]["day"], "2026-12-24");
  EXPECT_EQ(j["days"][1]["events"]["Completed_Level_1_time_mode"], 1);
}

}  // namespace
}  // namespace rf
