#pragma once
#include <optional>
#include <string>

#include "engine/platform/Platform.hpp"

// The text forms of dates and times the daily rewards store and show.
namespace rf::clocktext {

// "MM/dd/yyyy" and 24-hour "HH:mm:ss", each part zero-padded.
std::string dateText(const LocalDateTime& t);
std::string timeText(const LocalDateTime& t);
// A date text's parts joined as one number: month * 1000000 + day * 10000 + year.
// 0 when the text is not three numbers separated by "/".
int dateNumber(const std::string& date);
// Orders two date numbers by year, then month, then day: < 0, 0 or > 0.
int compareDates(int a, int b);
// Seconds since midnight of an "H:M:S" text; nothing when it is not one.
std::optional<int> secondsOfDay(const std::string& time);
// "HH:MM:SS" of a duration: hours 0..23, whole seconds, nothing below zero.
std::string countdownText(float seconds);

}  // namespace rf::clocktext
