// The two level grids: 30 level buttons each, four rows of six in view,
// scrolled by their scrollbar or the arrow buttons beside it.
#include <string>

#include "content/menu/MenuKit.hpp"
#include "content/menu/MenuPages.hpp"
#include "content/race/RaceSounds.hpp"
#include "game/misc/ScrollRows.hpp"

namespace rf {

namespace {

using menu::command;
using ui::Place;

// The pitch is centre to centre, so cells stand 16 apart across and 14 down. Six pitches of 160
// make the 960 width of the "Levels" rect and four of 110 its 440 height; change these numbers
// together.
constexpr Vec2 kCell{144, 96};
constexpr Vec2 kPitch{160, 110};
constexpr int kPerRow = 6;
constexpr int kRowsInView = 4;
constexpr float kGridY = -6.0f;

// Child 0 the lock mark, child 1 the mark of the next level to open, child 2 the label.
void levelButton(World& w, GameObject& grid, Mainmenu& mm, int level) {
  // The click handler outlives this call, so it keeps a Ref and tests it before use instead of
  // holding a bare reference.
  Ref<Mainmenu> target(mm);
  // The colour is read from playedlvl here and now, so buildLevelGrids has to set that field
  // before it builds a grid.
  Button& b =
      ui::button(w, grid, "Level" + std::to_string(level), {{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, kCell},
                 mm.playedlvl.color, "", [target, level] {
                   // The race's sounds are made behind the loading cover that follows.
                   prepareRaceSounds();
                   if (target) target->LevelsSelection(level);
                 });
  GameObject& o = b.gameObject();
  // Both marks are clear, cell-sized holders with their icon as a child in the top right corner,
  // so switching a holder on or off takes its icon along.
  Image& lock = ui::image(w, o, "LockMark", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, kCell}, Vec4(0.0f), "", 16);
  ui::image(w, lock.gameObject(), "Icon", {{1, 1}, {1, 1}, {-8, -8}, {30, 30}}, menu::kInk, "lock", 0);
  Image& next = ui::image(w, o, "NextMark", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, kCell}, Vec4(0.0f), "", 16);
  ui::image(w, next.gameObject(), "Icon", {{1, 1}, {1, 1}, {-8, -8}, {34, 34}}, ui::kGold, "video", 0);
  ui::text(w, o, "Label", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, kCell}, std::to_string(level), 40.0f).bold =
      true;
}

// Builds one grid page for either mode. The two reference parameters are Mainmenu fields, filled
// at the end so that the menu can reach this page's buttons and scrollbar.
GameObject& gridPage(World& w, GameObject& canvas, Mainmenu& mm, const char* name, const char* title,
                     ObjRef& gridField, Ref<Scrollbar>& scrollbarField) {
  GameObject& page = menu::titledPage(w, canvas, name, title, command(mm, "levelsback"));
  // One backing panel under the grid: locked buttons are drawn see-through.
  ui::image(w, page, "GridPanel", {{0.5f, 0.5f}, {0.5f, 0.5f}, {10, kGridY}, {1080, 470}}, menu::kPanel, "",
            22);
  GameObject& grid = ui::rect(w, page, "Levels", {{0.5f, 0.5f}, {0.5f, 0.5f}, {-20, kGridY}, {960, 440}});
  for (int level = 1; level <= Mainmenu::kLevelCount; ++level) levelButton(w, grid, mm, level);

  // Half the grid's width plus 10: 0.5 * 6 * 160 + 10 = 490. The grid is centred on -20 and ends
  // at 460, so the 58-wide arrow buttons, from 461 to 519, just clear it.
  const float x = 0.5f * kPerRow * kPitch.x + 10;
  GameObject& bar = ui::rect(w, page, "Scrollbar", {{0.5f, 0.5f}, {0.5f, 0.5f}, {x, kGridY}, {22, 300}});
  bar.add<Image>().color = menu::kPanelLight;
  auto& scrollbar = bar.add<Scrollbar>();
  // The share of the rows in view: 30 levels in rows of six make 5 rows, and 4 / 5 = 0.8. The 5 is
  // written out, so it must follow any change to the level count or row length.
  scrollbar.handleSize = static_cast<float>(kRowsInView) / 5.0f;
  auto& rows = grid.add<ScrollRows>();
  rows.scrollbar = scrollbar;
  rows.rowLength = kPerRow;
  rows.visibleRows = kRowsInView;
  rows.cellPitch = kPitch;
  Ref<ScrollRows> scroller(rows);
  // Makes the handler for an arrow button: -1 goes one row up, 1 one row down. It moves only the
  // scrollbar's value, so the arrows and a dragged bar share one position.
  auto step = [scroller](int by) {
    return [scroller, by] {
      if (scroller && scroller->scrollbar) scroller->scrollbar->setValue(scroller->valueAfter(by));
    };
  };
  ui::button(w, page, "ScrollUpButton", {{0.5f, 0.5f}, {0.5f, 0.5f}, {x, kGridY + 192}, {58, 58}},
             menu::kPanelLight, "\u25B2", step(-1), 26.0f);
  ui::button(w, page, "ScrollDownButton", {{0.5f, 0.5f}, {0.5f, 0.5f}, {x, kGridY - 192}, {58, 58}},
             menu::kPanelLight, "\u25BC", step(1), 26.0f);

  Button& skip = ui::button(w, page, "SkipLevelButton", {{0.5f, 0}, {0.5f, 0}, {0, 22}, {480, 62}}, ui::kBlue,
                            "", command(mm, "wvmorelvls"));
  ui::image(w, skip.gameObject(), "Icon", {{0, 0.5f}, {0, 0.5f}, {16, 0}, {38, 38}}, Vec4(1.0f), "video", 0);
  ui::text(w, skip.gameObject(), "Label", {{0.5f, 0.5f}, {0.5f, 0.5f}, {24, 0}, {410, 56}},
           "WATCH VIDEO: OPEN NEXT LEVEL", 24.0f)
      .bold = true;
  gridField = &grid;
  scrollbarField = scrollbar;
  page.setActive(false);
  return page;
}

}  // namespace

void buildLevelGrids(World& w, GameObject& canvas, Mainmenu& mm) {
  // These styles come before the gridPage calls because each level button takes its starting
  // colour from playedlvl.
  mm.playedlvl = {"", {0.16f, 0.3f, 0.62f, 1.0f}};
  mm.activelvl = {"", {0.98f, 0.78f, 0.2f, 1.0f}};
  mm.LevelSelection_panel_time =
      &gridPage(w, canvas, mm, "LevelSelectionTime", "TIME MODE: LEVELS", mm.levelsObject_Time, mm.TimeSB);
  mm.LevelSelection_panel_fuel =
      &gridPage(w, canvas, mm, "LevelSelectionFuel", "FUEL MODE: LEVELS", mm.levelsObject_Fuel, mm.FuelSB);
}

}  // namespace rf
