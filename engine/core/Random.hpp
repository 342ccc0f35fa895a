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

  // The whole generator state, so a run can carry on from a stored point.
  struct State {
    uint32_t s[4];
  };
  State state() const { return {{s_[0], s_[1], s_[2], s_[3]}}; }
  // All zeros is no state of this generator (it would draw zeros forever): it reseeds with 0.
  void setState(const State& st) {
    if ((st.s[0] | st.s[1] | st.s[2] | st.s[3]) == 0) return reseed(0);
    for (int i = 0; i < 4; ++i) s_[i] = st.s[i];
  }

 private:
  uint32_t s_[4];
};

}  // namespace rf
