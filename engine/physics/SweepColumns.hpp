#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/physics/BroadPhase.hpp"

namespace rf {

// The boxes and bodies of proxies sorted for the sweep, one column per bound, so that
// one test covers four candidates at once. Past the end the columns hold boxes that
// touch nothing, so a test may read a few places beyond the last proxy.
class SweepColumns {
 public:
  static constexpr size_t kLanes = 4;

  void fill(const std::vector<Proxy>& sorted);
  // For every place i, the places after it whose boxes touch i's box and which are not
  // parts of its body (one side at least moved by a body), in order: those of i are
  // `after[starts[i]]` up to `after[starts[i + 1]]`. One call sweeps them all, so the
  // columns are looked up once, not once a place.
  void touchingPairs(std::vector<uint32_t>& after, std::vector<uint32_t>& starts) const;

 private:
  size_t count_ = 0;
  std::vector<float> minX_, maxX_, minY_, maxY_, minZ_, maxZ_;
  // A body pointer split in halves, compared for identity only; -1 where there is one.
  std::vector<int32_t> bodyLow_, bodyHigh_, hasBody_;
};

}  // namespace rf
