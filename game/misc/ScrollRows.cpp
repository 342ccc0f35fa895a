/*
 * Turns the scrollbar's value into a first row and places the child cells relative to it. Each
 * frame compares that row with the one last laid out, so cells are touched only on enabling or
 * when the row changes.
 */
#include "game/misc/ScrollRows.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.hpp"
#include "engine/core/Reflect.hpp"

namespace rf {

int ScrollRows::rowCount() const {
  const int cells = static_cast<int>(gameObject().childCount());
  const int length = std::max(rowLength, 1);
  // Rounds up so that a partly filled last row counts: 13 cells at 6 a row give 3 rows.
  return (cells + length - 1) / length;
}

int ScrollRows::firstRow() const {
  const int hidden = std::max(rowCount() - std::max(visibleRows, 1), 0);
  const float value = scrollbar ? scrollbar->value() : 0.0f;
  // With 7 rows and 4 visible, 3 can be hidden, so a value of 0.5 gives 1.5, which rounds to row
  // 2.
  return std::clamp(static_cast<int>(std::lround(value * static_cast<float>(hidden))), 0, hidden);
}

float ScrollRows::valueAfter(int rows) const {
  const int hidden = std::max(rowCount() - std::max(visibleRows, 1), 0);
  if (hidden == 0) return 0.0f;
  return std::clamp(static_cast<float>(firstRow() + rows) / static_cast<float>(hidden), 0.0f, 1.0f);
}

void ScrollRows::onEnabled() { layout(firstRow()); }

void ScrollRows::onFrameStep() {
  const int first = firstRow();
  if (first != shownFirst_) layout(first);
}

void ScrollRows::layout(int first) {
  shownFirst_ = first;
  const int length = std::max(rowLength, 1);
  const int shown = std::max(visibleRows, 1);
  // Centres the columns about zero: six at a pitch of 170 run from -425 to 425.
  const float left = -0.5f * static_cast<float>(length - 1) * cellPitch.x;
  const float top = 0.5f * static_cast<float>(shown - 1) * cellPitch.y;
  for (size_t i = 0; i < gameObject().childCount(); ++i) {
    GameObject& cell = *gameObject().child(i);
    const int row = static_cast<int>(i) / length;
    const int column = static_cast<int>(i) % length;
    const bool inView = row >= first && row < first + shown;
    if (cell.activeSelf() != inView) cell.setActive(inView);
    if (auto* rect = cell.get<RectTransform>())
      rect->anchoredPosition = {left + static_cast<float>(column) * cellPitch.x,
                                top - static_cast<float>(row - first) * cellPitch.y};
  }
}

void ScrollRows::reflect(FieldVisitor& v) {
  reflectRef(v, "scrollbar", scrollbar);
  v.field("rowLength", rowLength);
  v.field("visibleRows", visibleRows);
}

}  // namespace rf
