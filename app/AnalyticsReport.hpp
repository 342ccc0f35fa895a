#pragma once
#include <iosfwd>
#include <string>

#include "engine/analytics/EventStore.hpp"

namespace rf {

// The analytics store's file in the data directory.
inline constexpr const char* kAnalyticsFile = "analytics.sqlite3";

enum class ReportFormat { Text, Csv, Json };

// The counts of a store: per event over all days, then per day and event.
std::string formatAnalyticsReport(const EventReport& report, ReportFormat format, const std::string& source);

// `roadflick --analytics`: reads the store of `dataDir` and prints its report.
// Returns the exit code: 0, or 1 with one line on `err` when there is no store to read.
int printAnalyticsReport(const std::string& dataDir, ReportFormat format, std::ostream& out,
                         std::ostream& err);

}  // namespace rf
