/*
 * Converts between clock readings, their stored texts and numbers that can be compared. Parsing
 * goes through threeNumbers, which accepts exactly three parts, and the callers then check the
 * ranges. A date that fails becomes 0, while a time that fails becomes nullopt, because 0 is a
 * valid time: midnight.
 */
#include "game/frontend/ClockText.hpp"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <string_view>
#include <tuple>
#include <vector>

namespace rf::clocktext {

namespace {

std::string twoDigits3(int a, int b, int c, char sep, int width3) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%02d%c%02d%c%0*d", a, sep, b, sep, width3, c);
  return buf;
}

// Splits at `sep` into exactly three non-negative decimal numbers.
std::optional<std::vector<long long>> threeNumbers(std::string_view s, char sep) {
  std::vector<long long> parts;
  size_t start = 0;
  // Room for a fourth part lets the size check below reject texts with too many separators.
  while (parts.size() < 4) {
    const size_t end = s.find(sep, start);
    const std::string_view piece =
        s.substr(start, end == std::string_view::npos ? s.size() - start : end - start);
    long long v = 0;
    const auto [ptr, ec] = std::from_chars(piece.data(), piece.data() + piece.size(), v);
    // Refuses empty pieces, overflow and trailing characters, so "12/" and "1a" fail instead of
    // being read in part.
    if (piece.empty() || ec != std::errc() || ptr != piece.data() + piece.size() || v < 0)
      return std::nullopt;
    parts.push_back(v);
    if (end == std::string_view::npos) break;
    start = end + 1;
  }
  if (parts.size() != 3) return std::nullopt;
  return parts;
}

std::tuple<int, int, int> yearMonthDay(int date) {
  // Puts the year first so that tuples compare in calendar order: 3072024 gives (2024, 3, 7).
  return {date % 10000, date / 1000000, (date / 10000) % 100};
}

}  // namespace

std::string dateText(const LocalDateTime& t) { return twoDigits3(t.month, t.day, t.year, '/', 4); }

std::string timeText(const LocalDateTime& t) { return twoDigits3(t.hour, t.minute, t.second, ':', 2); }

int dateNumber(const std::string& date) {
  const auto parts = threeNumbers(date, '/');
  if (!parts) return 0;
  const long long month = (*parts)[0], day = (*parts)[1], year = (*parts)[2];
  // The upper bounds keep each part within its own digits of the joined number; zero parts still
  // pass.
  if (month > 12 || day > 31 || year > 9999) return 0;
  return static_cast<int>(month * 1000000 + day * 10000 + year);
}

int compareDates(int a, int b) {
  const auto ka = yearMonthDay(a), kb = yearMonthDay(b);
  return ka < kb ? -1 : (kb < ka ? 1 : 0);
}

std::optional<int> secondsOfDay(const std::string& time) {
  const auto parts = threeNumbers(time, ':');
  if (!parts) return std::nullopt;
  const long long h = (*parts)[0], m = (*parts)[1], s = (*parts)[2];
  if (h > 23 || m > 59 || s > 59) return std::nullopt;
  // "1:02:03" gives 3600 + 120 + 3 = 3723.
  return static_cast<int>(h * 3600 + m * 60 + s);
}

std::string countdownText(float seconds) {
  // NaN, infinite and negative durations count as zero. Hours wrap at a day: 90061 s is 25 h 1 min
  // 1 s and shows as "01:01:01".
  const long long whole = std::isfinite(seconds) && seconds > 0 ? static_cast<long long>(seconds) : 0;
  return twoDigits3(static_cast<int>((whole / 3600) % 24), static_cast<int>((whole / 60) % 60),
                    static_cast<int>(whole % 60), ':', 2);
}

}  // namespace rf::clocktext
