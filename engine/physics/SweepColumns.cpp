#include "engine/physics/SweepColumns.hpp"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <limits>

namespace rf {

namespace {

// Four floats or four lane masks: the compiler's vector types, so the same code
// becomes each machine's own four-wide instructions.
typedef float Lanes __attribute__((vector_size(16)));
typedef int32_t Mask __attribute__((vector_size(16)));
static_assert(sizeof(Lanes) == SweepColumns::kLanes * sizeof(float));

template <class Vector, class Column>
Vector load(const std::vector<Column>& column, size_t at) {
  Vector v;
  std::memcpy(&v, column.data() + at, sizeof v);
  return v;
}

Lanes splat(float x) { return Lanes{x, x, x, x}; }
Mask splat(int32_t x) { return Mask{x, x, x, x}; }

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

size_t SweepColumns::touchingAfter(size_t i, uint32_t* out) const {
  const Lanes minX = splat(minX_[i]), maxX = splat(maxX_[i]), minY = splat(minY_[i]), maxY = splat(maxY_[i]),
              minZ = splat(minZ_[i]), maxZ = splat(maxZ_[i]);
  const Mask low = splat(bodyLow_[i]), high = splat(bodyHigh_[i]), hasBody = splat(hasBody_[i]);
  size_t found = 0;
  // Later boxes start at or beyond this one's start; once one starts past its end,
  // all do. Every test at once, without a branch: which candidates touch is too hard
  // to guess for a branch to pay (most lie in other lanes, some on the same body).
  for (size_t j = i + 1; j < count_; j += kLanes) {
    const Lanes startZ = load<Lanes>(minZ_, j);
    const Mask across = (minX <= load<Lanes>(maxX_, j)) & (maxX >= load<Lanes>(minX_, j)) &
                        (minY <= load<Lanes>(maxY_, j)) & (maxY >= load<Lanes>(minY_, j));
    const Mask along = (minZ <= load<Lanes>(maxZ_, j)) & (maxZ >= startZ);
    const Mask sameBody = (low == load<Mask>(bodyLow_, j)) & (high == load<Mask>(bodyHigh_, j));
    const Mask moving = (hasBody | load<Mask>(hasBody_, j)) & ~sameBody;
    const Mask touch = across & along & moving;
    // A place is written at every lane and kept only when it touches.
    for (size_t k = 0; k < kLanes; ++k) {
      out[found] = static_cast<uint32_t>(j + k);
      found += static_cast<size_t>(touch[k] & 1);
    }
    if (!(startZ[kLanes - 1] <= maxZ[0])) break;
  }
  return found;
}

}  // namespace rf
