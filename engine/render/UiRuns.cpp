#include "engine/render/UiRuns.hpp"

#include <algorithm>

#include "engine/render/UiSlices.hpp"

namespace rf {

namespace {

// How many runs back a quad looks for its own look: enough for a page's
// widgets, bounded so a long batch costs little to group.
constexpr size_t kLookBack = 24;
// A run with more quads than this is treated as covering its whole bounds.
constexpr size_t kQuadsChecked = 64;

struct Box {
  float x0, y0, x1, y1;
  bool overlaps(const Box& o) const { return x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1; }
  void grow(const Box& o) {
    x0 = std::min(x0, o.x0), y0 = std::min(y0, o.y0), x1 = std::max(x1, o.x1), y1 = std::max(y1, o.y1);
  }
};

// The corners a b c a c d: a and c are opposite.
Box boxOf(const UiVertex* q) {
  const Vec2 a = q[0].position, c = q[2].position;
  return {std::min(a.x, c.x), std::min(a.y, c.y), std::max(a.x, c.x), std::max(a.y, c.y)};
}

struct Run {
  int look;
  Box bounds;
  std::vector<size_t> quads;  // first vertex of each
};

bool runOverlaps(const Run& run, const Box& b, const std::vector<UiVertex>& in) {
  if (!run.bounds.overlaps(b)) return false;
  if (run.quads.size() > kQuadsChecked) return true;
  return std::any_of(run.quads.begin(), run.quads.end(), [&](size_t q) { return boxOf(&in[q]).overlaps(b); });
}

}  // namespace

int uiLookOf(const UiVertex& v) {
  int kind = static_cast<int>(v.params.x + 0.5f);
  if (kind == UiBatch::Ring) kind = UiBatch::Rect;  // every program kept costs the driver's memory
  const bool filled = (kind == UiBatch::Rect || kind == UiBatch::Sprite) && v.size.z != 0.0f;
  return kind * 64 + (filled ? 32 : 0);  // every sprite shape is in one atlas
}

bool uiOpaque(const UiVertex& v) {
  return static_cast<int>(v.params.x + 0.5f) == kUiSolid && v.color.a >= 1.0f;
}

void groupByLook(const std::vector<UiVertex>& in, std::vector<UiVertex>& out) {
  std::vector<Run> runs;
  for (size_t q = 0; q + 6 <= in.size(); q += 6) {
    const int look = uiLookOf(in[q]) * 2 + (uiOpaque(in[q]) ? 1 : 0);
    const Box b = boxOf(&in[q]);
    Run* target = nullptr;
    const size_t last = runs.size() > kLookBack ? runs.size() - kLookBack : 0;
    for (size_t r = runs.size(); r-- > last;) {
      if (runs[r].look == look) {
        target = &runs[r];
        break;
      }
      if (runOverlaps(runs[r], b, in)) break;
    }
    if (!target) target = &runs.emplace_back(Run{look, b, {}});
    target->bounds.grow(b);
    target->quads.push_back(q);
  }
  out.clear();
  out.reserve(in.size());
  for (const Run& run : runs)
    for (size_t q : run.quads)
      out.insert(out.end(), in.begin() + static_cast<std::ptrdiff_t>(q),
                 in.begin() + static_cast<std::ptrdiff_t>(q + 6));
}

}  // namespace rf
