/*
 * Fills the records page from the store. recordsLines looks up and formats three records per road
 * or level; refresh keeps that list in shown_ and writes one page of it into the line widgets.
 * Changing tab or page ends in refresh, which also brings page_ back into range. watch reads
 * shown_, so a button acts on the record drawn beside it.
 */
#include "game/records/RecordsBoard.hpp"

#include <algorithm>

#include "engine/core/GameObject.hpp"
#include "engine/core/World.hpp"
#include "engine/replay/ReplayShelf.hpp"
#include "game/records/RecordKeys.hpp"

namespace rf {

namespace {

constexpr int kLevels = 30;
constexpr Vec4 kLitTab{0.95f, 0.72f, 0.15f, 1.0f};
constexpr Vec4 kTab{0.2f, 0.45f, 0.85f, 1.0f};
constexpr records::Stat kColumns[] = {records::Stat::Left, records::Stat::NearMiss, records::Stat::Coins};

RecordsLine line(const RecordStore& store, std::string label, int mode, int env, int level) {
  RecordsLine out;
  out.label = std::move(label);
  for (int c = 0; c < 3; ++c) {
    const records::Stat stat = c == 0 && mode == 2 ? records::Stat::Distance : kColumns[c];
    out.records[c] = store.find(records::key(mode, env, level, stat));
    out.shown[c] = out.records[c] ? records::shown(mode, stat, out.records[c]->value) : "-";
  }
  return out;
}

void setText(const Ref<Text>& t, const std::string& s) {
  if (Text* text = t.get()) text->text = s;
}

}  // namespace

std::vector<RecordsLine> recordsLines(const RecordStore& store, int tab) {
  std::vector<RecordsLine> out;
  if (tab == 0) {
    // The size of out before each push serves as the road number, 0 to 2, so this order must match
    // envWord's.
    for (const char* road : {"DESERT", "SNOW", "CITY"})
      out.push_back(line(store, road, 2, static_cast<int>(out.size()), 0));
    return out;
  }
  // Tabs and modes are numbered differently: tab 1 is mode 0 and tab 2 is mode 1.
  const int mode = tab == 1 ? 0 : 1;
  for (int level = 1; level <= kLevels; ++level) {
    RecordsLine l = line(store, "LEVEL " + std::to_string(level), mode, 0, level);
    if (l.records[0] || l.records[1] || l.records[2]) out.push_back(std::move(l));
  }
  return out;
}

void RecordsBoard::showTab(int tab) {
  tab_ = std::clamp(tab, 0, 2);
  page_ = 0;
  refresh();
}

// The page may overshoot either end here, because refresh clamps it.
void RecordsBoard::turnPage(int by) {
  page_ += by;
  refresh();
}

void RecordsBoard::watch(int lineIndex, int column) {
  const size_t at = static_cast<size_t>(page_ * kLinesPerPage + lineIndex);
  if (at >= shown_.size() || column < 0 || column > 2 || !shown_[at].records[column]) return;
  if (ReplayShelf* shelf = world().service<ReplayShelf>()) shelf->watch(shown_[at].records[column]->replay);
}

void RecordsBoard::refresh() {
  const RecordStore* store = world().service<RecordStore>();
  const ReplayShelf* shelf = world().service<ReplayShelf>();
  shown_ = store ? recordsLines(*store, tab_) : std::vector<RecordsLine>{};
  // Rounds up: 13 lines give (13 + 5) / 6 = 3 pages. An empty list still counts as one, which
  // keeps the clamp's upper bound at 0.
  const int pages = std::max(1, static_cast<int>((shown_.size() + kLinesPerPage - 1) / kLinesPerPage));
  page_ = std::clamp(page_, 0, pages - 1);
  for (int t = 0; t < 3; ++t)
    if (Image* i = tabs[t].get()) i->color = t == tab_ ? kLitTab : kTab;
  static const char* const kFirstColumn[] = {"BEST DISTANCE", "BEST TIME LEFT", "BEST FUEL LEFT"};
  setText(headings[0], kFirstColumn[tab_]);
  setText(headings[1], "MOST NEAR-MISS CASH");
  setText(headings[2], "MOST COINS");
  for (size_t i = 0; i < lines.size(); ++i) {
    const size_t at = static_cast<size_t>(page_ * kLinesPerPage) + i;
    Line& l = lines[i];
    if (l.root) l.root->setActive(at < shown_.size());
    // Hidden rows keep their old texts; skipping them keeps shown_[at] in range.
    if (at >= shown_.size()) continue;
    const RecordsLine& r = shown_[at];
    setText(l.label, r.label);
    for (int c = 0; c < 3; ++c) {
      setText(l.value[c], r.shown[c]);
      setText(l.date[c], r.records[c] ? r.records[c]->date : "");
      // A record can remain after its replay is gone, so the button also depends on the shelf.
      const bool kept = r.records[c] && shelf && shelf->kept(r.records[c]->replay);
      if (l.watch[c]) l.watch[c]->setActive(kept);
    }
  }
  setText(pageText, std::to_string(page_ + 1) + " / " + std::to_string(pages));
  setText(emptyText, shown_.empty() ? "No records yet: finish a level to set one." : "");
  if (previousButton) previousButton->setActive(page_ > 0);
  if (nextButton) nextButton->setActive(page_ + 1 < pages);
}

}  // namespace rf
