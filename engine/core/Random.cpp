/*
 * Draws repeatable pseudo-random numbers from four 32-bit words of state. The integer and float
 * ranges are both built on next(), which advances that shared state, so the order of calls decides
 * which values each caller gets.
 */
#include "engine/core/Random.hpp"

#include <algorithm>

namespace rf {

namespace {
uint64_t splitmix(uint64_t& x) {
  uint64_t z = (x += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}
// k must stay within 1 to 31, as a shift by 32 is undefined.
uint32_t rotl(uint32_t x, int k) { return (x << k) | (x >> (32 - k)); }
}  // namespace

void Random::reseed(uint64_t seed) {
  uint64_t x = seed;
  const uint64_t a = splitmix(x), b = splitmix(x);
  s_[0] = static_cast<uint32_t>(a);
  s_[1] = static_cast<uint32_t>(a >> 32);
  s_[2] = static_cast<uint32_t>(b);
  s_[3] = static_cast<uint32_t>(b >> 32);
}

uint32_t Random::next() {
  const uint32_t result = rotl(s_[1] * 5, 7) * 9;
  const uint32_t t = s_[1] << 9;
  s_[2] ^= s_[0];
  s_[3] ^= s_[1];
  s_[1] ^= s_[2];
  s_[0] ^= s_[3];
  s_[2] ^= t;
  s_[3] = rotl(s_[3], 11);
  return result;
}

int Random::rangeInt(int lo, int hi) {
  // Returns without a draw, so the sequence does not move.
  if (hi <= lo) return lo;
  const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(hi) - lo) + 1;
  // The full int range spans 2^32 values, too many for a 32-bit range.
  if (span > 0xFFFFFFFFull) return static_cast<int>(lo + static_cast<int64_t>(next()));
  // Lemire's multiply-and-reject keeps every value equally likely.
  const uint32_t range = static_cast<uint32_t>(span);
  uint64_t m = static_cast<uint64_t>(next()) * range;
  uint32_t low = static_cast<uint32_t>(m);
  if (low < range) {
    // This is 2^32 mod range: for range 6 it is 4, so a low word below 4 is drawn again.
    const uint32_t threshold = static_cast<uint32_t>(-range) % range;
    while (low < threshold) {
      m = static_cast<uint64_t>(next()) * range;
      low = static_cast<uint32_t>(m);
    }
  }
  return static_cast<int>(lo + static_cast<int64_t>(m >> 32));
}

// 24 bits fit a float exactly.
float Random::unit() { return static_cast<float>(next() >> 8) / static_cast<float>(0xFFFFFF); }

float Random::rangeFloat(float lo, float hi) {
  // Rounding can carry lo + (hi - lo) * 1 one step past hi.
  return std::clamp(lo + (hi - lo) * unit(), std::min(lo, hi), std::max(lo, hi));
}

}  // namespace rf
