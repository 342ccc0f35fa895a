// Scripts run against a small scene: every command's effect, and the errors
// for names that do not exist when the line runs.
#include <gtest/gtest.h>

#include "AutomationFixture.hpp"
#include "engine/platform/InputPrompts.hpp"
#include "engine/ui/UiSystem.hpp"

namespace rf::test {
namespace {

TEST(ScriptRun, SetsUpActsAndAdvancesTheWorld) {
  AutomationWorld aw;
  TempDir dir;
  // The order matters: the lines that name Gauge need a running one, so the scene has to be loaded
  // before them. The dump comes last so that it shows the state the other lines left.
  const std::string script =
      "pref int coins 500\n"
      "pref float MusicVolpp 0.25\n"
      "pref string playername Ann\n"
      "scene Garage\n"
      "set Garage.level 3\n"
      "set Garage.count 19.5\n"
      "set Garage.requested true\n"
      "set Gauge.laps 7\n"
      "set Gauge.speed 2\n"
      "set Gauge.armed true\n"
      "call Gauge.addLaps 5\n"
      "call Gauge.arm\n"
      "button Gauge start\n"
      "button Gauge home\n"
      "ad unavailable\n"
      "clock 2026-03-04T05:06:07\n"
      "wait 1\n"
      "frames 3\n"
      "dump " +
      dir.file("state.json") + "\n";
  ASSERT_EQ(runScript(aw, script), "");
  EXPECT_EQ(aw.prefs->getInt("coins"), 500);
  EXPECT_FLOAT_EQ(aw.prefs->getFloat("MusicVolpp"), 0.25f);
  EXPECT_EQ(aw.prefs->getString("playername"), "Ann");
  EXPECT_EQ(gLevel, 3);
  EXPECT_FLOAT_EQ(gCount, 19.5f);
  EXPECT_TRUE(gRequested);
  Gauge* g = aw.gauge();
  ASSERT_NE(g, nullptr);
  // The set to 7 and the handler's 5 add up to 12, so the two lines ran in order.
  EXPECT_EQ(g->laps, 12);
  // The script wrote a whole 2, and a float field accepts that; the reverse, a fraction for an
  // integer field, is an error.
  EXPECT_FLOAT_EQ(g->speed, 2.0f);
  EXPECT_TRUE(g->armed);
  EXPECT_EQ(g->words, (std::vector<std::string>{"start", "home"}));
  // The outcome is still queued, since nothing in this scene asks for an ad.
  EXPECT_EQ(aw.ads, std::vector<AdOutcome>{AdOutcome::Unavailable});
  // The clock runs on with the frames after it was set: 63 frames are 1.05 s.
  const LocalDateTime now = aw.platform.localNow();
  // The clock was set to 05:06:07, and 1.05 s later its second reads 8.
  EXPECT_EQ(now.day, 4);
  EXPECT_EQ(now.hour, 5);
  EXPECT_EQ(now.second, 8);
  // Two frames for the scene, 60 for the wait, 3 more.
  EXPECT_EQ(aw.world.time().frameCount, 65u);
  EXPECT_NE(readFile(dir.file("state.json")).find("\"laps\": 12"), std::string::npos);
}

TEST(ScriptRun, DeviceSwitchesThePromptsAndIsNothingWithoutAWindow) {
  // No InputPrompts service is provided here, so the command succeeds and changes nothing. That
  // lets one script run with or without a window.
  AutomationWorld headless;
  EXPECT_EQ(runScript(headless, "device gamepad\n"), "");
  AutomationWorld windowed;
  InputPrompts prompts;
  windowed.world.provide<InputPrompts>(&prompts);
  ASSERT_EQ(runScript(windowed, "device gamepad\n"), "");
  EXPECT_EQ(prompts.device(), InputPrompts::Device::Gamepad);
  ASSERT_EQ(runScript(windowed, "device keys\n"), "");
  EXPECT_EQ(prompts.device(), InputPrompts::Device::Keys);
}

TEST(ScriptRun, SceneRunsUntilTheNewBehavioursHaveStarted) {
  AutomationWorld aw;
  ASSERT_EQ(runScript(aw, "scene Garage\n"), "");
  EXPECT_EQ(aw.world.sceneName(), "Garage");
  ASSERT_NE(aw.gauge(), nullptr);
  EXPECT_EQ(aw.gauge()->started, 1);
  // The same world is used again, now with a new Gauge, so started is 1 and not 2. Each scene
  // command takes two frames: two from the first script and four from this one make 6.
  ASSERT_EQ(runScript(aw, "scene Empty\nscene Garage\n"), "");
  EXPECT_EQ(aw.gauge()->started, 1);
  EXPECT_EQ(aw.world.time().frameCount, 6u);
}

TEST(ScriptRun, NamesMissingAtRunTimeStopTheScriptAtTheirLine) {
  struct Case {
    const char* line;
    const char* error;
  };
  // These lines all parse; what they name is looked up when the line runs. The values in the
  // messages are quoted as the script wrote them, so 2.0 is not shortened to 2.
  const Case cases[] = {
      {"scene Moon", "no scene named 'Moon'"},
      {"set Garage.lives 3", "no static field Garage.lives and no running Garage"},
      {"set Gauge.fuel 3", "Gauge has no field fuel"},
      {"set Gauge.laps 3.5", "Gauge.laps takes an integer, not '3.5'"},
      {"set Gauge.laps true", "Gauge.laps takes an integer, not 'true'"},
      {"set Gauge.speed false", "Gauge.speed takes a number, not 'false'"},
      {"set Gauge.armed 1", "Gauge.armed takes true or false, not '1'"},
      {"set Gauge.label 1", "Gauge.label is not a number or flag field"},
      {"set Gauge.offset 1", "Gauge.offset is not a number or flag field"},
      {"set Gauge.panel 1", "Gauge.panel is not a number or flag field"},
      {"set Garage.level 2.0", "Garage.level takes an integer, not '2.0'"},
      {"set Garage.requested 0", "Garage.requested takes true or false, not '0'"},
      {"button Mainmenu play", "no running Mainmenu"},
      {"button Quiet play", "Quiet has no command handler"},
      {"button Twin play", "Twin has several command handlers (Left_Buttons, Right_Buttons)"},
      {"button Gauge dance", "Gauge has no command word 'dance'"},
      {"call Gauge.fly", "Gauge has no handler fly"},
      {"call Mainmenu.LevelsSelection 3", "no running Mainmenu"},
  };
  for (const Case& c : cases) {
    // A fresh world for each case keeps one case's changes out of the next.
    AutomationWorld aw;
    const std::string script = "scene Garage\n" + std::string(c.line) + "\nset Gauge.laps 99\n";
    EXPECT_EQ(runScript(aw, script), std::string("t.rfs:2: ") + c.error) << c.line;
    if (Gauge* g = aw.gauge()) {
      EXPECT_NE(g->laps, 99) << "the script went on after " << c.line;
    }
  }
}

TEST(ScriptRun, AnInactiveInstanceIsNotRunning) {
  AutomationWorld aw;
  ASSERT_EQ(runScript(aw, "scene Garage\n"), "");
  // Switches off the whole object, which makes its behaviours count as not running. Disabling just
  // the behaviour, as in the next test, does not.
  aw.gauge()->gameObject().setActive(false);
  EXPECT_EQ(runScript(aw, "call Gauge.arm\n"), "t.rfs:1: no running Gauge");
}

TEST(ScriptRun, ADisabledBehaviourCanStillBeSetAndCalled) {
  AutomationWorld aw;
  ASSERT_EQ(runScript(aw, "scene Garage\n"), "");
  Gauge* g = aw.gauge();
  g->setEnabled(false);
  ASSERT_EQ(runScript(aw, "set Gauge.laps 8\ncall Gauge.addLaps 1\n"), "");
  // The set gives 8 and the handler adds 1.
  EXPECT_EQ(g->laps, 9);
}

// Three buttons share a name: a hidden one, one drawn below, one drawn on top.
struct PressMenu {
  // The click handlers hold references to these counters, so the PressMenu must be alive whenever
  // one of its buttons is pressed.
  int hidden = 0, below = 0, top = 0, locked = 0;
  void build(World& w) {
    GameObject& canvas = w.create("Canvas");
    canvas.add<Canvas>();
    canvas.add<RectTransform>();
    // Makes one button under the canvas and returns its object so that the caller can hide or lock
    // it. The handler's capture refers to the caller's counter, not to the parameter, so it stays
    // valid after the lambda returns.
    auto button = [&](const char* name, int& clicks) -> GameObject& {
      GameObject& o = w.create(name);
      o.transform().setParent(&canvas.transform());
      o.add<RectTransform>();
      o.add<Button>().onClick.push_back([&clicks] { ++clicks; });
      return o;
    };
    button("Play", hidden).setActive(false);
    button("Play", below);
    // Created last among the three, so it is the one drawn on top.
    button("Play", top);
    button("Locked", locked).get<Button>()->interactable = false;
  }
};

TEST(ScriptRun, PressClicksTheTopmostShownUsableButtonOfThatName) {
  AutomationWorld aw;
  UiSystem ui(aw.world);
  aw.world.provide<UiSystem>(&ui);
  PressMenu menu;
  // The scene is built when the script loads it, from a callback that holds menu by reference.
  aw.world.addScene("Menu", [&menu](World& w) { menu.build(w); });
  // Both presses must reach the top button. Had one gone through to the button below, the counts
  // would be 1 and 1.
  ASSERT_EQ(runScript(aw, "scene Menu\npress Play\npress Play\n"), "");
  EXPECT_EQ(menu.top, 2);
  EXPECT_EQ(menu.below + menu.hidden, 0);
  // A button that is shown but not interactable gives the same error as a name that isn't there at
  // all.
  EXPECT_EQ(runScript(aw, "press Locked\n"), "t.rfs:1: no button 'Locked' on screen");
  EXPECT_EQ(runScript(aw, "press Quit\n"), "t.rfs:1: no button 'Quit' on screen");
  EXPECT_EQ(menu.locked, 0);
}

TEST(ScriptRun, PressNeedsAUserInterface) {
  AutomationWorld aw;
  // Without a UiSystem service the message says so, rather than reporting the button as missing.
  EXPECT_EQ(runScript(aw, "press Play\n"), "t.rfs:1: this run has no user interface");
}

TEST(ScriptRun, AnUnwritableDumpStopsTheScript) {
  AutomationWorld aw;
  EXPECT_EQ(runScript(aw, "dump /nonexistent-dir/x.json\n"),
            "t.rfs:1: cannot write '/nonexistent-dir/x.json'");
}

TEST(ScriptRun, ScreenshotsGoToTheHookOrAreNotedAndSkipped) {
  AutomationWorld aw;
  std::ostringstream notes;
  // Without a hook a screenshot is a note and not an error, so the script goes on and its one
  // frame still runs.
  EXPECT_EQ(runScript(aw, "screenshot shot.png\nframes 1\n", &notes), "");
  EXPECT_EQ(notes.str(), "t.rfs:1: no screenshot in a headless run (shot.png)\n");
  EXPECT_EQ(aw.world.time().frameCount, 1u);

  // The runner is used directly here because runScript offers no way to set the hook.
  Script script;
  std::string error;
  ASSERT_TRUE(parseScript("screenshot a.png\nscreenshot b.png\n", "s", 1.0f / 60.0f, script, error));
  std::vector<std::string> shots;
  ScriptRunner runner = aw.runner();
  // The hook reports success by its return value; false stops the script with an error at that
  // line, after the path has already been passed on.
  runner.screenshotHook = [&](const std::string& path) {
    shots.push_back(path);
    return path != "b.png";  // the second cannot be written
  };
  const ScriptRunner::Result r = runner.run(script);
  EXPECT_FALSE(r.ok);
  EXPECT_EQ(r.error, "s:2: cannot write screenshot 'b.png'");
  EXPECT_EQ(shots, (std::vector<std::string>{"a.png", "b.png"}));
}

TEST(ScriptRun, AQuitByTheGameEndsTheScriptEarly) {
  AutomationWorld aw;
  Script script;
  std::string error;
  ASSERT_TRUE(parseScript("frames 2\nframes 5\n", "q.rfs", 1.0f / 60.0f, script, error));
  // This step quits the platform after each frame, so the game has quit by the end of the first
  // one.
  ScriptRunner runner(aw.world, [&](float s) {
    aw.step(s);
    aw.platform.quit();
  });
  std::ostringstream notes;
  runner.notes = &notes;
  const ScriptRunner::Result r = runner.run(script);
  // Quitting is a normal end: ok stays true and quit tells it from a script that ran to its last
  // line.
  EXPECT_TRUE(r.ok);
  EXPECT_TRUE(r.quit);
  EXPECT_EQ(aw.world.time().frameCount, 1u);
  EXPECT_EQ(notes.str(), "q.rfs:2: the game has quit; the rest of the script is skipped\n");
}

}  // namespace
}  // namespace rf::test
