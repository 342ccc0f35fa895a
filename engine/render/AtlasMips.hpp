#pragma once
#include <cstdint>
#include <vector>

namespace rf {

// The mip levels of a square 8-bit atlas, kept on the CPU so that a few newly
// baked rows cost a few rows of each level instead of a GPU-side rebuild of
// the whole chain (which the software rasteriser does by compiling and
// running a blit program).
class AtlasMips {
 public:
  struct Rows {
    int begin = 0, end = 0;  // rows of one level that changed
  };
  // `size` is a power of two; levels 1.. are size / 2, size / 4, .. 1 texels wide.
  explicit AtlasMips(int size);
  int levelCount() const { return static_cast<int>(levels_.size()) + 1; }  // with the base level
  int sizeOf(int level) const { return size_ >> level; }
  const std::vector<uint8_t>& level(int level) const { return levels_[level - 1]; }
  // Recomputes every level below the base rows [begin, end) of `base`; returns,
  // per level from 1, the rows that changed.
  std::vector<Rows> update(const std::vector<uint8_t>& base, int begin, int end);

 private:
  int size_;
  std::vector<std::vector<uint8_t>> levels_;
};

}  // namespace rf
