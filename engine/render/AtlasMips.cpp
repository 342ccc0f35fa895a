#include "engine/render/AtlasMips.hpp"

#include <algorithm>

namespace rf {

namespace {

// Rows [begin, end) of `dst` (width `w`) as the 2x2 box average of `src` (width 2w).
void downsample(const uint8_t* src, uint8_t* dst, int w, int begin, int end) {
  const int srcW = 2 * w;
  for (int y = begin; y < end; ++y) {
    const uint8_t* a = src + static_cast<size_t>(2 * y) * srcW;
    const uint8_t* b = a + srcW;
    uint8_t* out = dst + static_cast<size_t>(y) * w;
    for (int x = 0; x < w; ++x)
      out[x] = static_cast<uint8_t>((a[2 * x] + a[2 * x + 1] + b[2 * x] + b[2 * x + 1] + 2) / 4);
  }
}

}  // namespace

AtlasMips::AtlasMips(int size) : size_(size) {
  for (int s = size / 2; s >= 1; s /= 2) levels_.emplace_back(static_cast<size_t>(s) * s, uint8_t{0});
}

std::vector<AtlasMips::Rows> AtlasMips::update(const std::vector<uint8_t>& base, int begin, int end) {
  std::vector<Rows> changed;
  begin = std::clamp(begin, 0, size_);
  end = std::clamp(end, begin, size_);
  if (end == begin) return std::vector<Rows>(levels_.size());
  const uint8_t* src = base.data();
  for (size_t i = 0; i < levels_.size(); ++i) {
    const int w = size_ >> (i + 1);
    // A row of this level reads two rows above it: round the range outwards.
    begin /= 2;
    end = (end + 1) / 2;
    downsample(src, levels_[i].data(), w, begin, end);
    changed.push_back({begin, end});
    src = levels_[i].data();
  }
  return changed;
}

}  // namespace rf
