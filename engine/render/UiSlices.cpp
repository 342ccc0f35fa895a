#include "engine/render/UiSlices.hpp"

#include <algorithm>
#include <cmath>

namespace rf {

namespace {

// Below this many pixels of flat inside a panel is drawn whole.
constexpr float kMinInside = 32.0f;

struct Box {
  float x0, y0, x1, y1;
};

// A sub-rectangle of the quad starting at `q` (six vertices, a b c a c d), with
// its texture coordinates cut to match, so the distance function stays that of
// the whole panel.
void emit(const UiVertex* q, const Box& b, int kind, std::vector<UiVertex>& out) {
  const Vec2 p0 = q[0].position, p1 = q[2].position;
  const Vec2 size = p1 - p0;
  auto at = [&](float x, float y) {
    UiVertex v = q[0];
    v.position = {x, y};
    v.uv = {(x - p0.x) / size.x, (y - p0.y) / size.y};
    v.params.x = static_cast<float>(kind);
    return v;
  };
  const UiVertex a = at(b.x0, b.y0), bb = at(b.x1, b.y0), c = at(b.x1, b.y1), d = at(b.x0, b.y1);
  out.insert(out.end(), {a, bb, c, a, c, d});
}

bool sliceable(const UiVertex* q) {
  if (static_cast<int>(q[0].params.x + 0.5f) != UiBatch::Rect) return false;
  if (q[0].size.z != 0.0f) return false;                             // a filled image clips by its uv
  if (q[0].uv != Vec2(0.0f) || q[2].uv != Vec2(1.0f)) return false;  // a bar's fill: part of its image
  const Vec2 size = q[2].position - q[0].position;
  const float radius = std::min(q[0].params.z, 0.5f * std::min(size.x, size.y));
  const float border = std::ceil(std::max(radius, 0.0f)) + 2.0f;
  return size.x > 2 * border + kMinInside && size.y > 2 * border + kMinInside;
}

void slice(const UiVertex* q, std::vector<UiVertex>& out) {
  const Vec2 p0 = q[0].position, p1 = q[2].position;
  const Vec2 size = p1 - p0;
  const float radius = std::min(q[0].params.z, 0.5f * std::min(size.x, size.y));
  const float m = std::ceil(std::max(radius, 0.0f)) + 2.0f;  // the rounded corner and its soft edge
  const int rect = UiBatch::Rect;
  emit(q, {p0.x, p0.y, p1.x, p0.y + m}, rect, out);
  emit(q, {p0.x, p1.y - m, p1.x, p1.y}, rect, out);
  emit(q, {p0.x, p0.y + m, p0.x + m, p1.y - m}, rect, out);
  emit(q, {p1.x - m, p0.y + m, p1.x, p1.y - m}, rect, out);
  emit(q, {p0.x + m, p0.y + m, p1.x - m, p1.y - m}, kUiSolid, out);
}

}  // namespace

void sliceLargePanels(const std::vector<UiVertex>& in, std::vector<UiVertex>& out) {
  out.clear();
  for (size_t i = 0; i + 6 <= in.size(); i += 6) {
    const UiVertex* q = &in[i];
    if (sliceable(q))
      slice(q, out);
    else
      out.insert(out.end(), q, q + 6);
  }
}

}  // namespace rf
