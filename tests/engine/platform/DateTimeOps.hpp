/*
 * Lets tests compare two LocalDateTime values field by field and print them when a check fails,
 * without zero padding, as in 2026-1-1 12:0:0.
 */
#pragma once
#include <ostream>

#include "engine/platform/Platform.hpp"

namespace rf {

inline bool operator==(const LocalDateTime& a, const LocalDateTime& b) {
  return a.year == b.year && a.month == b.month && a.day == b.day && a.hour == b.hour &&
         a.minute == b.minute && a.second == b.second;
}

inline std::ostream& operator<<(std::ostream& os, const LocalDateTime& t) {
  return os << t.year << '-' << t.month << '-' << t.day << ' ' << t.hour << ':' << t.minute << ':'
            << t.second;
}

}  // namespace rf
