#include "game/race/Format.hpp"

#include <charconv>
#include <cmath>
#include <cstdlib>

namespace rf {

std::string formatTwoDigits(double value) {
  const long long n = std::llround(std::isfinite(value) ? value : 0.0);
  std::string digits = std::to_string(std::llabs(n));
  if (digits.size() < 2) digits.insert(0, 2 - digits.size(), '0');
  return n < 0 ? "-" + digits : digits;
}

std::string shortestDecimal(float value) {
  char buffer[32];
  auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
  return ec == std::errc() ? std::string(buffer, end) : std::string("0");
}

std::string minutesSeconds(int seconds) {
  return std::to_string(seconds / 60) + ":" + formatTwoDigits(seconds % 60);
}

}  // namespace rf
