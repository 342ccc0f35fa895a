#include "game/autopilot/MenuChoice.hpp"

#include <algorithm>
#include <charconv>

namespace rf::autopilot {

namespace {

constexpr int kLevels = 30;
constexpr const char* kModeButtons[] = {"TimeModeButton", "FuelModeButton", "FreeModeButton"};
constexpr const char* kRoadButtons[] = {"DesertButton", "SnowButton", "CityButton"};

bool has(const MenuView& v, const std::string& name) {
  return std::find(v.buttons.begin(), v.buttons.end(), name) != v.buttons.end();
}

// The level a grid button opens, or 0 for any other button.
int levelOf(const std::string& name) {
  constexpr std::string_view prefix = "Level";
  if (name.size() <= prefix.size() || name.compare(0, prefix.size(), prefix) != 0) return 0;
  int level = 0;
  const char* end = name.data() + name.size();
  const auto [at, ec] = std::from_chars(name.data() + prefix.size(), end, level);
  return ec == std::errc() && at == end ? level : 0;
}

int nextLevel(int progress) { return std::clamp(progress, 0, kLevels - 1) + 1; }

bool unfinished(int progress, bool finishedLast) { return nextLevel(progress) < kLevels || !finishedLast; }

// A grid of the wrong mode is left; otherwise the goal's level is pressed,
// scrolling to it when it is out of view.
std::string onLevelGrid(const MenuView& v, const MenuGoal& goal) {
  if (v.shownMode != goal.mode) return "BackButton";
  const std::string wanted = "Level" + std::to_string(goal.level);
  if (has(v, wanted)) return wanted;
  const bool below = std::any_of(v.buttons.begin(), v.buttons.end(), [&](const std::string& b) {
    const int level = levelOf(b);
    return level > 0 && level < goal.level;
  });
  if (below && has(v, "ScrollDownButton")) return "ScrollDownButton";
  if (has(v, "ScrollUpButton")) return "ScrollUpButton";
  return "BackButton";
}

}  // namespace

MenuGoal chooseGoal(const MenuProgress& p) {
  MenuGoal goal;
  goal.road = p.lastRoad >= 0 && p.lastRoad <= 2 ? p.lastRoad : 0;
  const bool timeOpen = unfinished(p.levelsTime, p.finishedTime);
  const bool fuelOpen = unfinished(p.levelsFuel, p.finishedFuel);
  if (p.lastMode == 1 && fuelOpen) {
    goal.mode = 1;
  } else if (timeOpen) {
    goal.mode = 0;
  } else if (fuelOpen) {
    goal.mode = 1;
  } else {
    goal.mode = 2;
    goal.level = 0;
    return goal;
  }
  goal.level = nextLevel(goal.mode == 0 ? p.levelsTime : p.levelsFuel);
  return goal;
}

std::string menuPress(const MenuView& v, const MenuGoal& goal) {
  const int mode = std::clamp(goal.mode, 0, 2), road = std::clamp(goal.road, 0, 2);
  // The first launch asks about videos, then shows the privacy notice.
  if (has(v, "ConsentAllowButton")) return "ConsentAllowButton";
  if (has(v, "AcceptButton")) return "AcceptButton";
  if (has(v, "DoneButton")) return "DoneButton";  // the profile page, open by itself at first
  if (std::any_of(v.buttons.begin(), v.buttons.end(), [](const std::string& b) { return levelOf(b) > 0; }) ||
      has(v, "SkipLevelButton"))
    return onLevelGrid(v, goal);
  if (has(v, kModeButtons[mode])) return kModeButtons[mode];
  if (has(v, kRoadButtons[road])) return kRoadButtons[road];
  if (has(v, "SelectButton")) return "SelectButton";
  if (has(v, "PreviousCarButton")) return "PreviousCarButton";  // car 0 is never locked
  if (has(v, "PlayButton")) return "PlayButton";
  if (has(v, "BackButton")) return "BackButton";  // quit, daily reward, settings, records: leave
  return "";
}

}  // namespace rf::autopilot
