#pragma once
#include <string>

namespace rf {

// The "00" pattern: rounded half away from zero, at least two digits (8.8 -> "09").
std::string formatTwoDigits(double value);
// A float in its shortest decimal form (3, 3.5, 10).
std::string shortestDecimal(float value);
// "{0}:{1:00}" of whole seconds: minutes without padding, seconds two digits.
std::string minutesSeconds(int seconds);

}  // namespace rf
