#pragma once
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Behaviour.hpp"
#include "engine/prefs/RecordStore.hpp"
#include "engine/ui/Ui.hpp"

namespace rf {

// One line of the records page: a road (free mode) or a level, and its three records.
struct RecordsLine {
  std::string label;                             // "DESERT", "LEVEL 12"
  std::array<std::optional<Record>, 3> records;  // best result, near-miss cash, coins
  std::array<std::string, 3> shown;              // "-" where there is none yet
};

// The lines of a tab: 0 free mode (every road), 1 time and 2 fuel mode (the
// levels that hold a record, in order).
std::vector<RecordsLine> recordsLines(const RecordStore& store, int tab);

// The records page: three tabs, a page of lines at a time, a "WATCH" button
// beside each record whose race is still kept. Reads the store each time it is shown.
class RecordsBoard : public Behaviour {
 public:
  RF_TYPE_NAME(RecordsBoard)
  static constexpr int kLinesPerPage = 6;
  struct Line {
    ObjRef root;
    Ref<Text> label;
    std::array<Ref<Text>, 3> value, date;
    std::array<ObjRef, 3> watch;
  };
  std::vector<Line> lines;            // kLinesPerPage of them
  std::array<Ref<Image>, 3> tabs;     // lit for the tab shown
  std::array<Ref<Text>, 3> headings;  // the three columns' titles
  Ref<Text> pageText, emptyText;
  ObjRef previousButton, nextButton;

  void onEnabled() override { refresh(); }
  void showTab(int tab);
  void turnPage(int by);
  void watch(int line, int column);
  void refresh();
  int tab() const { return tab_; }

 private:
  int tab_ = 0;
  int page_ = 0;
  std::vector<RecordsLine> shown_;
};

}  // namespace rf
