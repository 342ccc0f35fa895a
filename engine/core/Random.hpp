#pragma once
#include <cstdint>

namespace rf {

// The one seedable random source of a run: the same seed replays the same draws.
// xoshiro128** with an unbiased range reduction, identical on every platform.
class Random {
 public:
  explicit Random(uint64_t seed = 1) { reseed(seed); }
  void reseed(uint64_t seed);
  uint32_t next();
  // Uniform over lo..hi, both included; hi < lo gives lo.
  int rangeInt(int lo, int hi);
  // Uniform over [lo, hi].
  float rangeFloat(float lo, float hi);
  float unit();  // [0, 1]

 private:
  uint32_t s_[4];
};

}  // namespace rf
