// Scripts that name what the real scenes do not have stop there, exit 2 and say where and why.
#include "GameRun.hpp"

namespace rf::test {
namespace {

TEST(ScriptError, ANameTheRunningSceneLacksStopsTheScriptWithFileLineAndReason) {
  struct Case {
    const char* scene;
    const char* lines;  // the second line is the wrong one
    const char* reason;
  };
  const Case cases[] = {
      {"GPC", "frames 1\nbutton Mainmenu x\n", "no running Mainmenu"},
      {"Start", "frames 1\nbutton GameManagerGP start\n", "no running GameManagerGP"},
      {"GPC", "frames 1\nbutton PlayerMove start\n", "PlayerMove has no command handler"},
      {"GPC", "frames 1\ncall GameManagerGP.fly\n", "GameManagerGP has no handler fly"},
      {"GPC", "frames 1\nset GameManagerGP.wings 3\n", "GameManagerGP has no field wings"},
      {"GPC", "frames 1\nset GameManagerGP.showonce 3\n",
       "GameManagerGP.showonce takes true or false, not '3'"},
      {"GPC", "frames 1\nset Nib_Timer.startcountdown 0.5\n",
       "Nib_Timer.startcountdown takes true or false, not '0.5'"},
      {"MainMenu", "frames 1\npress PauseButton\n", "no button 'PauseButton' on screen"},
      {"MainMenu", "frames 1\nscene Garage\n", "no scene named 'Garage'"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lines);
    GameRun game;
    const std::string file = game.write("bad.rfs", std::string(c.lines) + "dump after.json\n");
    EXPECT_EQ(game.run({"--scene", c.scene, "--script", file}), 2);
    EXPECT_EQ(game.err, file + ":2: " + c.reason + "\n");
    EXPECT_FALSE(fs::exists(game.path("after.json"))) << "the script ran on past its error";
  }
}

// A page's buttons can only be pressed while it is shown: the race's pause
// button is hidden behind the objective page until the race starts.
TEST(ScriptError, AHiddenButtonCannotBePressed) {
  GameRun game;
  const std::string file =
      game.write("hidden.rfs", std::string(kTimeRaceInSnow) + "wait 1.5\npress PauseButton\n");
  EXPECT_EQ(game.run({"--script", file}), 2);
  EXPECT_EQ(game.err, file + ":8: no button 'PauseButton' on screen\n");
}

}  // namespace
}  // namespace rf::test
