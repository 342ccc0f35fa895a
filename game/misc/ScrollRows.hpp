#pragma once
#include "engine/core/Behaviour.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/Ref.hpp"
#include "engine/ui/Ui.hpp"

namespace rf {

// A scrolled grid: lays the children of its object out in rows of
// `rowLength` cells and shows `visibleRows` rows of them, starting at the row
// the scrollbar's value picks (0 the top, 1 the bottom). Whole rows scroll,
// so nothing is drawn half outside the view.
class ScrollRows : public Behaviour {
 public:
  RF_TYPE_NAME(ScrollRows)
  Ref<Scrollbar> scrollbar;
  int rowLength = 6;
  int visibleRows = 4;
  Vec2 cellPitch{170.0f, 110.0f};  // reference units from one cell's centre to the next

  void onEnabled() override;
  void onFrameStep() override;
  void reflect(FieldVisitor& v) override;

  int rowCount() const;
  int firstRow() const;  // from the scrollbar
  // The scrollbar value that starts the view `rows` rows further down (or up).
  float valueAfter(int rows) const;

 private:
  void layout(int first);
  int shownFirst_ = -1;
};

}  // namespace rf
