#include "engine/physics/SweepColumns.hpp"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <limits>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace rf {

namespace {

// Four floats or four lane masks: the compiler's vector types, so the same code
// becomes each machine's own four-wide instructions.
typedef float Lanes __attribute__((vector_size(16)));
typedef int32_t Mask __attribute__((vector_size(16)));
static_assert(sizeof(Lanes) == SweepColumns::kLanes * sizeof(float));

template <class Vector, class Column>
Vector load(const Column* column, size_t at) {
  Vector v;
  std::memcpy(&v, column + at, sizeof v);
  return v;
}

Lanes splat(float x) { return Lanes{x, x, x, x}; }
Mask splat(int32_t x) { return Mask{x, x, x, x}; }

// One bit per lane whose mask is set, lane 0 lowest.
unsigned laneBits(Mask m) {
#if defined(__SSE2__)
  return static_cast<unsigned>(_mm_movemask_ps(reinterpret_cast<__m128>(m)));
#else
  return static_cast<unsigned>((m[0] & 1) | (m[1] & 2) | (m[2] & 4) | (m[3] & 8));
#endif
}

// For each set of lanes (as bits), their numbers in order, then whatever; and how many.
constexpr Mask kPacked[16] = {{0, 0, 0, 0}, {0, 0, 0, 0}, {1, 0, 0, 0}, {0, 1, 0, 0},
                              {2, 0, 0, 0}, {0, 2, 0, 0}, {1, 2, 0, 0}, {0, 1, 2, 0},
                              {3, 0, 0, 0}, {0, 3, 0, 0}, {1, 3, 0, 0}, {0, 1, 3, 0},
                              {2, 3, 0, 0}, {0, 2, 3, 0}, {1, 2, 3, 0}, {0, 1, 2, 3}};
constexpr uint8_t kPackedCount[16] = {0, 1, 1, 2, 1, 2, 2, 3, 1, 2, 2, 3, 2, 3, 3, 4};

}  // namespace

void SweepColumns::fill(const std::vector<Proxy>& sorted) {
  count_ = sorted.size();
  const size_t padded = count_ + kLanes;
  // Every comparison with NaN is false: a padding box touches nothing.
  const float none = std::numeric_limits<float>::quiet_NaN();
  for (auto* column : {&minX_, &maxX_, &minY_, &maxY_, &minZ_, &maxZ_}) {
    column->resize(padded);
    std::fill(column->begin() + static_cast<std::ptrdiff_t>(count_), column->end(), none);
  }
  for (auto* column : {&bodyLow_, &bodyHigh_, &hasBody_}) column->resize(padded);
  for (size_t i = 0; i < count_; ++i) {
    const Aabb& b = sorted[i].bounds;
    minX_[i] = b.min.x, maxX_[i] = b.max.x;
    minY_[i] = b.min.y, maxY_[i] = b.max.y;
    minZ_[i] = b.min.z, maxZ_[i] = b.max.z;
    const auto body = reinterpret_cast<uintptr_t>(sorted[i].body);
    bodyLow_[i] = static_cast<int32_t>(static_cast<uint32_t>(body));
    bodyHigh_[i] = static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(body) >> 32));
    hasBody_[i] = body != 0 ? -1 : 0;
  }
}

void SweepColumns::touchingPairs(std::vector<uint32_t>& after, std::vector<uint32_t>& starts) const {
  const float *minXs = minX_.data(), *maxXs = maxX_.data(), *minYs = minY_.data(), *maxYs = maxY_.data(),
              *minZs = minZ_.data(), *maxZs = maxZ_.data();
  const int32_t *lows = bodyLow_.data(), *highs = bodyHigh_.data(), *hasBodies = hasBody_.data();
  starts.resize(count_ + 1);
  size_t found = 0;
  for (size_t i = 0; i < count_; ++i) {
    starts[i] = static_cast<uint32_t>(found);
    // Room for every later place and a group beyond: a place is written at every lane.
    if (after.size() < found + count_ - i + kLanes) after.resize(2 * (found + count_ + kLanes));
    uint32_t* out = after.data();
    const Lanes minX = splat(minXs[i]), maxX = splat(maxXs[i]), minY = splat(minYs[i]),
                maxY = splat(maxYs[i]), minZ = splat(minZs[i]), maxZ = splat(maxZs[i]);
    const Mask low = splat(lows[i]), high = splat(highs[i]), hasBody = splat(hasBodies[i]);
    // Later boxes start at or beyond this one's start; once one starts past its end,
    // all do. Every test at once, without a branch: which candidates touch is too hard
    // to guess for a branch to pay (most lie in other lanes, some on the same body).
    for (size_t j = i + 1; j < count_; j += kLanes) {
      const Lanes startZ = load<Lanes>(minZs, j);
      const Mask across = (minX <= load<Lanes>(maxXs, j)) & (maxX >= load<Lanes>(minXs, j)) &
                          (minY <= load<Lanes>(maxYs, j)) & (maxY >= load<Lanes>(minYs, j));
      const Mask along = (minZ <= load<Lanes>(maxZs, j)) & (maxZ >= startZ);
      const Mask sameBody = (low == load<Mask>(lows, j)) & (high == load<Mask>(highs, j));
      const Mask moving = (hasBody | load<Mask>(hasBodies, j)) & ~sameBody;
      const Mask touch = across & along & moving;
      // The touching lanes' places, packed to the front, are written in one store.
      const unsigned bits = laneBits(touch);
      const Mask places = splat(static_cast<int32_t>(j)) + kPacked[bits];
      std::memcpy(out + found, &places, sizeof places);
      found += kPackedCount[bits];
      if (!(startZ[kLanes - 1] <= maxZ[0])) break;
    }
  }
  starts[count_] = static_cast<uint32_t>(found);
}

}  // namespace rf
