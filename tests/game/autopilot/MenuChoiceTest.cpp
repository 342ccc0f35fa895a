// The autopilot's way through the menu: which level it heads for, and which
// button it presses on each page on the way there.
#include <gtest/gtest.h>

#include "game/autopilot/MenuChoice.hpp"

namespace rf::autopilot {
namespace {

// A progress row holds the mode played last (0 time, 1 fuel, 2 free), the road, the levels
// finished in time and in fuel mode, and a flag for each of the two being finished in this run. A
// goal is mode, road and level, the level being one past its mode's count: fuel at 7 leads to 8.
TEST(MenuChoice, HeadsForTheNextUnfinishedLevel) {
  struct Case {
    const char* name;
    MenuProgress progress;
    MenuGoal goal;
  };
  // Level 30 is the last, so a count of 29 alone still leads to 30; it takes the flag to move on
  // to the other mode, and both flags to move on to free mode, whose goal has level 0. Stored
  // values are brought into range first: one more than 2147483647 would not fit an int, yet the
  // goal is level 30.
  const Case cases[] = {
      {"a fresh install", {}, {0, 0, 1}},
      {"time mode under way", {0, 2, 4, 0}, {0, 2, 5}},
      {"fuel played last", {1, 1, 4, 7}, {1, 1, 8}},
      {"free played last, levels open", {2, 0, 3, 9}, {0, 0, 4}},
      {"level 30 open but not finished", {0, 0, 29, 0}, {0, 0, 30}},
      {"time finished this run", {0, 0, 29, 2, true, false}, {1, 0, 3}},
      {"fuel finished this run", {1, 2, 5, 29, false, true}, {0, 2, 6}},
      {"both finished", {1, 1, 29, 29, true, true}, {2, 1, 0}},
      {"stored values out of range", {-1, 7, 2147483647, -2147483647}, {0, 0, 30}},
      {"progress past the grid, finished", {0, -1, 40, 0, true, false}, {1, 0, 1}},
  };
  for (const Case& c : cases) EXPECT_EQ(chooseGoal(c.progress), c.goal) << c.name;
}

TEST(MenuChoice, PressesThroughEveryPageTowardsTheGoal) {
  const MenuGoal fuelSnow8{1, 1, 8};
  const MenuGoal freeCity{2, 2, 0};
  struct Case {
    const char* page;
    // The names of the buttons on the page, then the mode it is showing. The mode matters on the
    // grid: Level8 under mode 0 is not fuel's level 8, so the answer there is to go back.
    MenuView view;
    MenuGoal goal;
    const char* press;
  };
  // An empty press means wait. BackButton is the answer only where nothing else on the page leads
  // to the goal, so ClaimButton and YesButton stay untouched.
  const Case cases[] = {
      {"loading cover", {{}, 0}, fuelSnow8, ""},
      {"video consent", {{"ConsentAllowButton", "ConsentDeclineButton"}, 0}, fuelSnow8, "ConsentAllowButton"},
      {"privacy notice", {{"ReadPolicyButton", "AcceptButton"}, 0}, fuelSnow8, "AcceptButton"},
      {"profile at first launch",
       {{"BackButton", "0", "1", "SaveButton", "DoneButton"}, 0},
       fuelSnow8,
       "DoneButton"},
      {"main page",
       {{"ProfileButton", "DailyRewardButton", "PlayButton", "QuitButton"}, 0},
       fuelSnow8,
       "PlayButton"},
      {"garage",
       {{"BackButton", "PreviousCarButton", "NextCarButton", "SelectButton"}, 0},
       fuelSnow8,
       "SelectButton"},
      {"garage on a locked car",
       {{"BackButton", "PreviousCarButton", "NextCarButton", "BuyButton"}, 0},
       fuelSnow8,
       "PreviousCarButton"},
      {"modes",
       {{"BackButton", "TimeModeButton", "FuelModeButton", "FreeModeButton"}, 0},
       fuelSnow8,
       "FuelModeButton"},
      {"modes, free",
       {{"BackButton", "TimeModeButton", "FuelModeButton", "FreeModeButton"}, 0},
       freeCity,
       "FreeModeButton"},
      {"roads", {{"BackButton", "DesertButton", "SnowButton", "CityButton"}, 1}, fuelSnow8, "SnowButton"},
      {"grid with the level in view",
       {{"BackButton", "Level7", "Level8", "ScrollDownButton"}, 1},
       fuelSnow8,
       "Level8"},
      {"grid scrolled above it",
       {{"BackButton", "Level1", "Level2", "ScrollUpButton", "ScrollDownButton"}, 1},
       fuelSnow8,
       "ScrollDownButton"},
      {"grid scrolled below it",
       {{"BackButton", "ScrollUpButton", "ScrollDownButton", "SkipLevelButton"}, 1},
       fuelSnow8,
       "ScrollUpButton"},
      {"grid of the other mode", {{"BackButton", "Level8", "ScrollDownButton"}, 0}, fuelSnow8, "BackButton"},
      {"quit question", {{"BackButton", "YesButton"}, 0}, fuelSnow8, "BackButton"},
      {"daily rewards", {{"BackButton", "ClaimButton"}, 0}, fuelSnow8, "BackButton"},
      {"a page with nothing it knows", {{"Promo1", "WatchButton0"}, 0}, fuelSnow8, ""},
  };
  for (const Case& c : cases) EXPECT_EQ(menuPress(c.view, c.goal), c.press) << c.page;
}

}  // namespace
}  // namespace rf::autopilot
