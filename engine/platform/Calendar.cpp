/*
 * Converts between calendar fields and seconds since 1970-01-01 00:00:00 by pure arithmetic, with
 * no time zone applied. Both directions go through a day count.
 */
#include "engine/platform/Platform.hpp"

namespace rf {

namespace {

constexpr long long kSecondsPerDay = 86400;

// Rounds down, where plain division rounds towards zero: -1 over 86400 gives -1, so times before
// 1970 land on the right day.
long long floorDiv(long long a, long long b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }

// Days from 1970-01-01 to y-m-d (m in 1..12, any d), after H. Hinnant's
// civil-date algorithms: years counted from March so the leap day falls last.
long long daysFromCivil(long long y, int m, long long d) {
  y -= m <= 2;
  const long long era = floorDiv(y, 400);
  const long long yoe = y - era * 400;                                    // 0..399
  // The fraction gives the days before a month counted from March: for April, (153 * 1 + 2) / 5 =
  // 31.
  const long long doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;  // from March 1st
  const long long doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe - 719468;
}

void civilFromDays(long long z, LocalDateTime* t) {
  z += 719468;
  const long long era = floorDiv(z, 146097);
  const long long doe = z - era * 146097;                                       // 0..146096
  // Takes the leap days out before dividing: the era's last day, 146096, becomes 145999 and gives
  // year 399, where 146096 / 365 would give 400.
  const long long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;  // 0..399
  const long long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);                // 0..365
  const long long mp = (5 * doy + 2) / 153;                                     // 0..11, from March
  t->day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  t->month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  t->year = static_cast<int>(yoe + era * 400 + (t->month <= 2));
}

}  // namespace

long long toEpochSeconds(const LocalDateTime& t) {
  const long long monthIndex = static_cast<long long>(t.month) - 1;
  // Months outside 1..12 carry into the year: month 14 becomes February of the next, month 0
  // December of the one before.
  const long long year = t.year + floorDiv(monthIndex, 12);
  const int month = static_cast<int>(monthIndex - floorDiv(monthIndex, 12) * 12) + 1;
  const long long days = daysFromCivil(year, month, t.day);
  return days * kSecondsPerDay + t.hour * 3600LL + t.minute * 60LL + t.second;
}

LocalDateTime fromEpochSeconds(long long seconds) {
  const long long days = floorDiv(seconds, kSecondsPerDay);
  // In 0..86399 even for negative input: -1 gives day -1 and 23:59:59.
  const long long rest = seconds - days * kSecondsPerDay;
  LocalDateTime t;
  civilFromDays(days, &t);
  t.hour = static_cast<int>(rest / 3600);
  t.minute = static_cast<int>(rest % 3600 / 60);
  t.second = static_cast<int>(rest % 60);
  return t;
}

}  // namespace rf
