#pragma once
#include <string>
#include <vector>

namespace rf::autopilot {

// What the driver knows of the player's progress when it reaches the menu.
struct MenuProgress {
  int lastMode = 0;  // the stored mode: 0 time, 1 fuel, 2 free (anything else reads as none)
  int lastRoad = 0;  // the stored road: 0 desert, 1 snow, 2 city
  int levelsTime = 0, levelsFuel = 0;  // stored progress: the newest open level's index
  // Level 30 stores no progress (there is no level 31 to open), so the driver
  // remembers which level modes it has finished this run.
  bool finishedTime = false, finishedFuel = false;
};

// Where the driver heads: a mode, a road and, in the level modes, a level 1..30.
struct MenuGoal {
  int mode = 0, road = 0, level = 1;
  bool operator==(const MenuGoal&) const = default;
};

// The next unfinished level, in the mode played last if it has one, else in
// the other level mode; free mode once both are finished. The road stays the
// one played last.
MenuGoal chooseGoal(const MenuProgress& p);

// What the driver sees: the names of the buttons a player can press now (the
// page on top), and the mode whose level grid a grid page shows.
struct MenuView {
  std::vector<std::string> buttons;
  int shownMode = 0;
};

// The button a player with `goal` presses on this page, or "" to wait (a
// loading cover, a page not drawn yet).
std::string menuPress(const MenuView& view, const MenuGoal& goal);

}  // namespace rf::autopilot
