#pragma once
#include "engine/core/Random.hpp"

namespace rf {

// Scenery placement that is the same every time a template is built: each
// template has its own seed, apart from the race's random source.
class Scatter {
 public:
  explicit Scatter(uint64_t seed) : random_(seed) {}
  float between(float lo, float hi) { return random_.rangeFloat(lo, hi); }
  // A distance from the road: left of it (negative x) or right of it.
  float side(bool left, float nearGap, float farGap) {
    const float gap = between(nearGap, farGap);
    return left ? -8.0f - gap : 13.0f + gap;
  }
  bool chance(float p) { return random_.unit() < p; }

 private:
  Random random_;
};

}  // namespace rf
