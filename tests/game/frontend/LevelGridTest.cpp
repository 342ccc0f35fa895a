// The level grids drawn from the stored progress, the level choice, the race
// load and the menu's level skip.
#include "MenuFixture.hpp"

namespace rf::test {
namespace {

// Checks the thirty-button level grids, the race load and the level skip against the running menu
// scene. A test stores progress under "levelstime" or "levelsfuel", opens the menu or sends a
// command word, then reads the looks back from the objects. The button helpers look at the time
// grid, so fuel results are read from the store or through mm(). They depend on the order of a
// button's children: 0 is the lock mark, 1 the next mark, 2 the number.
class LevelGridTest : public MenuFixture {
 protected:
  GameObject& button(int index) { return *mm().levelsObject_Time->child(static_cast<size_t>(index)); }
  bool lockMark(int i) { return button(i).child(0)->activeSelf(); }
  bool nextMark(int i) { return button(i).child(1)->activeSelf(); }
  bool usable(int i) { return button(i).get<Button>()->interactable; }
  // Judged by the picture on the button, compared with the menu's activelvl look, not by a flag.
  bool newest(int i) { return mm().activelvl.shownOn(*button(i).get<Image>()); }
  Vec4 label(int i) { return button(i).child(2)->get<Text>()->color; }
};

TEST_F(LevelGridTest, EachGridHasThirtyButtonsThatPassTheirLevelNumber) {
  openMenu();
  for (const ObjRef& grid : {mm().levelsObject_Time, mm().levelsObject_Fuel}) {
    // The size must hold before the loop, which indexes thirty children. Index i carries the
    // number i + 1.
    ASSERT_EQ(grid->childCount(), 30u);
    for (size_t i = 0; i < 30; ++i)
      EXPECT_EQ(grid->child(i)->child(2)->get<Text>()->text, std::to_string(i + 1));
  }
}

TEST_F(LevelGridTest, TheLooksFollowTheProgress) {
  const Vec4 white(1.0f), black(0, 0, 0, 1);
  // The two ends and a middle value. With 5, buttons 0 to 5 are usable, 5 is the newest, 6 has the
  // next mark and 7 to 29 are locked. With 29 neither mark appears, as 30 and up lie past the
  // grid.
  for (int progress : {0, 5, 29}) {
    SCOPED_TRACE(progress);
    app->prefs->setInt("levelstime", progress);
    openMenu();
    for (int i = 0; i < 30; ++i) {
      SCOPED_TRACE(i);
      EXPECT_EQ(usable(i), i <= progress);
      EXPECT_EQ(newest(i), i == progress);
      EXPECT_EQ(label(i), i == progress ? black : white);
      EXPECT_EQ(nextMark(i), i == progress + 1);
      EXPECT_EQ(lockMark(i), i > progress + 1);
      if (i != progress) {
        EXPECT_TRUE(mm().playedlvl.shownOn(*button(i).get<Image>()));
      }
    }
  }
}

TEST_F(LevelGridTest, AStoredProgressPastTheGridDrawsAllLevelsOpen) {
  app->prefs->setInt("levelstime", 34);  // older saves could pass the end
  openMenu();
  for (int i = 0; i < 30; ++i) EXPECT_TRUE(usable(i) && !lockMark(i) && !nextMark(i)) << i;
  EXPECT_TRUE(newest(29));
}

TEST_F(LevelGridTest, OpeningAGridScrollsItToTheProgress) {
  // The bar moves 0.038 per level and stops at 1: 10 gives 0.38, while 27 would give 1.026.
  const struct {
    int progress;
    float value;
  } cases[] = {{0, 0.0f}, {10, 0.38f}, {27, 1.0f}, {29, 1.0f}};
  openMenu();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.progress);
    app->prefs->setInt("levelstime", c.progress);
    app->prefs->setInt("levelsfuel", 0);
    app->prefs->setInt("Mode", 0);
    send("envone");
    EXPECT_NEAR(mm().TimeSB->value(), c.value, 1e-5f);
    EXPECT_EQ(mm().FuelSB->value(), 0.0f);
    // Leaves the grid, so the next case opens it afresh with its own progress.
    send("levelsback");
  }
}

TEST_F(LevelGridTest, LevelZeroIsStoredButLoadsNothing) {
  openMenu();
  mm().LevelsSelection(0);
  EXPECT_EQ(Mainmenu::lvlnumber, 0);
  EXPECT_FALSE(shown(mm().Loading_panel));
  // Longer than the four-second load delay, so a load that had been scheduled would show.
  seconds(5.0f);
  EXPECT_EQ(app->world.sceneName(), "MainMenu");
}

TEST_F(LevelGridTest, ALevelButtonLoadsThatLevelFourSecondsLater) {
  app->prefs->setInt("levelstime", 3);
  openMenu();
  send("modeone");
  send("envtwo");
  // Button 3 is usable at progress 3 and passes level 4.
  UiSystem::press(*button(3).get<Button>());
  UiSystem::release(*button(3).get<Button>(), true);
  EXPECT_EQ(Mainmenu::lvlnumber, 4);
  EXPECT_TRUE(shown(mm().Loading_panel));
  seconds(3.9f);
  EXPECT_EQ(app->world.sceneName(), "MainMenu");
  seconds(0.2f);
  EXPECT_EQ(app->world.sceneName(), "GPC");
  EXPECT_EQ(Mainmenu::lvlnumber, 4);
}

TEST_F(LevelGridTest, TheRaceLoadsOnlyForAKnownRoadAndALevelOfTheGrids) {
  const struct {
    int mode, env, level;
    bool loads;
  } cases[] = {
      {0, 0, 1, true},   {1, 2, 30, true}, {0, 3, 5, false}, {0, -1, 5, false},
      {1, 0, 31, false}, {0, 0, 0, false}, {2, 1, 0, true},  // free mode has no level
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.mode << " " << c.env << " " << c.level);
    // A case that loads leaves the menu scene, so each case starts by opening it again.
    openMenu();
    app->prefs->setInt("Mode", c.mode);
    app->prefs->setInt("Env", c.env);
    // Set directly, without LevelsSelection() and its delay, so loadlevels() itself has to turn
    // down the bad roads and levels.
    Mainmenu::lvlnumber = c.level;
    mm().loadlevels();
    frames(1);
    EXPECT_EQ(app->world.sceneName(), c.loads ? "GPC" : "MainMenu");
  }
}

TEST_F(LevelGridTest, TheLevelSkipRaisesTheStoredModeUpToTheLastLevel) {
  const struct {
    int mode, time, fuel, timeAfter, fuelAfter;
  } cases[] = {
      {0, 4, 7, 5, 7},   {1, 4, 7, 4, 8},
      {2, 4, 7, 4, 7},  // free mode: no progress, still redrawn and reported
      {0, 29, 0, 29, 0}, {1, 0, 29, 0, 29},
  };
  openMenu();
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.mode << " " << c.time << " " << c.fuel);
    app->prefs->setInt("Mode", c.mode);
    app->prefs->setInt("levelstime", c.time);
    app->prefs->setInt("levelsfuel", c.fuel);
    // The menu stays open for the whole table and the events add up, so each case counts from
    // here.
    const int events = count("Level_skipped_from_MM");
    mm().giveNextLevel();
    EXPECT_EQ(pref("levelstime"), c.timeAfter);
    EXPECT_EQ(pref("levelsfuel"), c.fuelAfter);
    EXPECT_TRUE(newest(c.timeAfter));
    // After the first case 5 * 0.038 = 0.19; at 29 the product 1.102 is cut to 1.
    EXPECT_NEAR(mm().TimeSB->value(), std::min(c.timeAfter * 0.038f, 1.0f), 1e-5f);
    EXPECT_EQ(count("Level_skipped_from_MM"), events + 1);
  }
}

TEST_F(LevelGridTest, TheSkipVideoOpensTheNextLevelThroughTheRewardDispatch) {
  app->prefs->setInt("Mode", 1);
  app->prefs->setInt("levelsfuel", 2);
  openMenu();
  send("wvmorelvls");
  // The word just raises the request; the next frame uses it up and lifts the fuel progress from 2
  // to 3.
  EXPECT_TRUE(Mainmenu::iswvforlvlskip);
  frames(1);
  EXPECT_FALSE(Mainmenu::iswvforlvlskip);
  EXPECT_EQ(pref("levelsfuel"), 3);
}

}  // namespace
}  // namespace rf::test
