/*
 * Turns the stored event counts into a text, CSV or JSON report. printAnalyticsReport() reads the
 * store first and writes to the output only if that worked, then formatAnalyticsReport() picks one
 * of three writers. The text and JSON writers get per-event sums from totals(), while CSV passes
 * the rows on unsummed. Both expect the rows of one day to stand together, because a change of day
 * between neighbouring rows is what starts a new day.
 */
#include "app/AnalyticsReport.hpp"

#include <algorithm>
#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>
#include <ostream>
#include <sstream>

namespace rf {

namespace {

// Sums over the days; the map also sorts by name. Rows of 3 and 4 for one event on two days give
// 7.
std::map<std::string, int64_t> totals(const EventReport& report) {
  std::map<std::string, int64_t> out;
  for (const EventCount& c : report.perDay) out[c.name] += c.count;
  return out;
}

// A field as CSV wants it: quoted when it holds a comma, a quote or a line break.
std::string csvField(const std::string& s) {
  if (s.find_first_of(",\"\r\n") == std::string::npos) return s;
  std::string q = "\"";
  // A quote inside the field is doubled, so a"b comes out as "a""b".
  for (char c : s) q += c == '"' ? std::string("\"\"") : std::string(1, c);
  return q + "\"";
}

std::string csv(const EventReport& report) {
  std::ostringstream out;
  out << "day,event,count\n";
  for (const EventCount& c : report.perDay)
    out << csvField(c.day) << ',' << csvField(c.name) << ',' << c.count << '\n';
  return out.str();
}

std::string json(const EventReport& report, const std::string& source) {
  // The ordered type keeps keys in the order they are set; the plain one would sort them.
  nlohmann::ordered_json j;
  j["store"] = source;
  j["sessions"] = report.sessions;
  j["events"] = nlohmann::ordered_json::object();
  for (const auto& [name, n] : totals(report)) j["events"][name] = n;
  j["days"] = nlohmann::ordered_json::array();
  std::string day;
  for (const EventCount& c : report.perDay) {
    // The empty() test opens an entry for the first row even if its day is an empty string.
    if (j["days"].empty() || c.day != day) {
      day = c.day;
      j["days"].push_back({{"day", day}, {"events", nlohmann::ordered_json::object()}});
    }
    // This sets the count rather than adding to it, so it relies on one row per event and day.
    j["days"].back()["events"][c.name] = c.count;
  }
  // Non-ASCII text stays as it is, and invalid UTF-8 becomes a replacement character, where the
  // default handler would throw.
  return j.dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace) + "\n";
}

std::string text(const EventReport& report, const std::string& source) {
  const auto all = totals(report);
  size_t width = 5;
  for (const auto& [name, n] : all) width = std::max(width, name.size());
  std::ostringstream out;
  int64_t sum = 0;
  for (const auto& [name, n] : all) sum += n;
  out << "Analytics events in " << source << ": " << sum << " from " << report.sessions
      << (report.sessions == 1 ? " run\n" : " runs\n");
  if (all.empty()) return out.str();
  out << "\nPer event\n";
  // Every name printed is also in the totals, so width is at least its length and the subtraction
  // cannot wrap. With width 10, a name of 4 letters gets 8 blanks.
  const auto row = [&](const std::string& name, int64_t n) {
    out << "  " << name << std::string(width - name.size() + 2, ' ') << n << '\n';
  };
  for (const auto& [name, n] : all) row(name, n);
  out << "\nPer day\n";
  std::string day;
  for (const EventCount& c : report.perDay) {
    if (c.day != day) out << "  " << (day = c.day) << '\n';
    out << "  ";
    row(c.name, c.count);
  }
  return out.str();
}

}  // namespace

std::string formatAnalyticsReport(const EventReport& report, ReportFormat format, const std::string& source) {
  switch (format) {
    case ReportFormat::Csv:
      return csv(report);
    case ReportFormat::Json:
      return json(report, source);
    case ReportFormat::Text:
      break;
  }
  return text(report, source);
}

int printAnalyticsReport(const std::string& dataDir, ReportFormat format, std::ostream& out,
                         std::ostream& err) {
  const std::string path = (std::filesystem::path(dataDir) / kAnalyticsFile).string();
  EventReport report;
  std::string error;
  if (!readEventReport(path, report, error)) {
    err << "roadflick: --analytics: " << error << "\n";
    return 1;
  }
  out << formatAnalyticsReport(report, format, path);
  return 0;
}

}  // namespace rf
