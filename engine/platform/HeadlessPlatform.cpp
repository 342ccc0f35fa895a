/*
 * A clock for runs without a window: it stands at a fixed start until it is set or advanced, so
 * runs repeat exactly.
 */
#include <algorithm>
#include <cmath>

#include "engine/platform/Platform.hpp"

namespace rf {

namespace {

const LocalDateTime kStartOfRun{2026, 1, 1, 12, 0, 0};
constexpr long long kNanosPerSecond = 1'000'000'000;
// About 31 700 years: far past any test, and llround stays defined.
constexpr double kLongestStep = 1e12;

}  // namespace

LocalDateTime HeadlessPlatform::localNow() const {
  return clockSet_ ? fromEpochSeconds(clockSeconds_) : kStartOfRun;
}

void HeadlessPlatform::setClock(const LocalDateTime& t) {
  clockSeconds_ = toEpochSeconds(t);
  clockNanos_ = 0;
  clockSet_ = true;
}

void HeadlessPlatform::advanceClock(double seconds) {
  if (!clockSet_) setClock(kStartOfRun);
  if (!std::isfinite(seconds)) return;
  seconds = std::clamp(seconds, -kLongestStep, kLongestStep);
  const double whole = std::trunc(seconds);
  clockSeconds_ += static_cast<long long>(whole);
  // Fractions add up here, so many short steps lose no time.
  clockNanos_ += std::llround((seconds - whole) * 1e9);
  // One carry is enough, as a step adds at most a second of nanos. From zero, -0.25 leaves
  // 750,000,000 nanos and one second less.
  if (clockNanos_ >= kNanosPerSecond) {
    clockNanos_ -= kNanosPerSecond;
    ++clockSeconds_;
  } else if (clockNanos_ < 0) {
    clockNanos_ += kNanosPerSecond;
    --clockSeconds_;
  }
}

}  // namespace rf
