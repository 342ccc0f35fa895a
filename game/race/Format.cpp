#include "game/race/Format.hpp"

#include <charconv>
#include <cmath>
#include <cstdio>

namespace rf {

std::string formatTwoDigits(double value) {
  if (!std::isfinite(value)) return "00";
  // Rounded in double: beyond 2^53 every double is already whole, and printing
  // the rounded double itself keeps the pattern total (a speed of 5e18 or the
  // largest float must not leave the range of an integer type).
  const double rounded = std::round(value);  // half away from zero
  const double magnitude = std::fabs(rounded);
  char buffer[400];
  size_t length = 0;
  if (magnitude < 1e15) {
    // Every HUD value: whole and exact as an integer, written the same as "%.0f"
    // without the cost of a printf each frame.
    length = static_cast<size_t>(
        std::to_chars(buffer, buffer + sizeof buffer, static_cast<long long>(magnitude)).ptr - buffer);
  } else {
    const int n = std::snprintf(buffer, sizeof buffer, "%.0f", magnitude);
    length = n > 0 ? static_cast<size_t>(n) : 0;
  }
  std::string digits(buffer, length);
  if (digits.size() < 2) digits.insert(0, 2 - digits.size(), '0');
  return rounded < 0 ? "-" + digits : digits;
}

std::string shortestDecimal(float value) {
  char buffer[64];
  auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
  return ec == std::errc() ? std::string(buffer, end) : std::string("0");
}

std::string minutesSeconds(int seconds) {
  return std::to_string(seconds / 60) + ":" + formatTwoDigits(seconds % 60);
}

}  // namespace rf
