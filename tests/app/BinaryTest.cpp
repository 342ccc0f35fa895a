// The built roadflick executable run headless, as a player, a script or CI would.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/Sandbox.hpp"

namespace rf {
namespace {

namespace fs = std::filesystem;

using test::readFile;

using test::Sandbox;

// Running the real executable checks what the in-process parser tests cannot: the exit code a
// shell sees and which stream the text lands on.
TEST(Binary, UnknownFlagIsOneClearLineAndExitTwo) {
  Sandbox box;
  const auto r = box.run({"--headless", "--frobnicate"});
  EXPECT_EQ(r.code, 2);
  EXPECT_NE(r.err.find("--frobnicate"), std::string::npos) << r.err;
  // The first newline must also be the last character, which rules out a second line. With empty
  // output both sides would be npos and compare equal, so it is the search for the flag name above
  // that proves there is any text.
  EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << r.err;
}

TEST(Binary, BadValueNamesTheFlag) {
  Sandbox box;
  const auto r = box.run({"--headless", "--race", "time:moon:3:0"});
  EXPECT_EQ(r.code, 2);
  EXPECT_EQ(r.err, "roadflick: --race: 'moon' is not an environment (desert, snow, city or 0 to 2)\n");
}

TEST(Binary, Version) {
  Sandbox box;
  const auto r = box.run({"--version"});
  EXPECT_EQ(r.code, 0);
  EXPECT_EQ(r.out, "roadflick 0.1.0\n");
}

// Two seconds must give frame 120, that is 60 frames for each simulated second, however long the
// run really takes.
TEST(Binary, SecondsAreSimulatedInFixedFramesAndDataGoesToTheDataDir) {
  Sandbox box;
  const auto r = box.run({"--headless", "--seconds", "2", "--data-dir", box.path("data").string(), "--dump",
                          box.path("d.json").string()});
  ASSERT_EQ(r.code, 0) << r.err;
  // The comma belongs to the searched text, so a longer number such as 1200 cannot match.
  EXPECT_NE(readFile(box.path("d.json")).find("\"frame\": 120,"), std::string::npos);
  EXPECT_TRUE(fs::exists(box.path("data/prefs.sqlite3")));
  EXPECT_TRUE(fs::exists(box.path("data/roadflick.log")));
}

TEST(Binary, TheDefaultDataDirFollowsXdgDataHome) {
  Sandbox box;
  // No --data-dir is passed, because it would hide the default under test. The second argument
  // sets the child's environment, and zero seconds are enough for the preferences file to appear.
  const auto r = box.run({"--headless", "--seconds", "0"}, {"XDG_DATA_HOME=" + box.path("xdg").string()});
  ASSERT_EQ(r.code, 0) << r.err;
  EXPECT_TRUE(fs::exists(box.path("xdg/roadflick/prefs.sqlite3")));
}

TEST(Binary, ARaceStoresTheSelectionAndStartsTheRaceScene) {
  Sandbox box;
  // The words come back as numbers in the dump: fuel is mode 1 and snow is environment 1. Zero
  // seconds means the start itself must store the selection and enter the scene.
  const auto r = box.run({"--headless", "--race", "fuel:snow:12:2", "--seconds", "0", "--data-dir",
                          box.path("data").string(), "--dump", box.path("d.json").string()});
  ASSERT_EQ(r.code, 0) << r.err;
  const std::string dump = readFile(box.path("d.json"));
  EXPECT_NE(dump.find("\"scene\": \"GPC\""), std::string::npos);
  EXPECT_NE(dump.find("\"Mode\": 1"), std::string::npos);
  EXPECT_NE(dump.find("\"Env\": 1"), std::string::npos);
}

TEST(Binary, AnUnknownStartSceneExitsTwo) {
  Sandbox box;
  const auto r = box.run({"--headless", "--scene", "Nowhere", "--data-dir", box.path("data").string()});
  EXPECT_EQ(r.code, 2);
  EXPECT_EQ(r.err, "roadflick: --scene: no scene named 'Nowhere'\n");
}

TEST(Binary, ScriptErrorsGiveFileAndLine) {
  Sandbox box;
  struct Case {
    const char* script;
    const char* reason;
  };
  const Case cases[] = {
      {"frames 1\njump 3\n", ":2: unknown command 'jump'\n"},
      {"frames 1\n\ncall Nobody.wave\n", ":3: no running Nobody\n"},
  };
  for (const Case& c : cases) {
    const std::string file = box.write("bad.rfs", c.script).string();
    const auto r = box.run({"--headless", "--script", file, "--data-dir", box.path("data").string()});
    EXPECT_EQ(r.code, 2) << c.script;
    // The message starts with the path exactly as it was passed, followed by the line number, so
    // the whole text can be compared.
    EXPECT_EQ(r.err, file + c.reason);
  }
  // An unreadable script has no line to point at, so the error names the flag and the path
  // instead. --headless is left out here, since a script asks for it by itself.
  const auto missing =
      box.run({"--script", box.path("none.rfs").string(), "--data-dir", box.path("d").string()});
  EXPECT_EQ(missing.code, 2);
  EXPECT_EQ(missing.err, "roadflick: --script: cannot read '" + box.path("none.rfs").string() + "'\n");
}

TEST(Binary, TheSameSeedAndScriptGiveTheSameDump) {
  Sandbox box;
  // The script pins what could differ between runs, the stored preferences and the clock, while
  // the seed comes from the command line. Both runs name the same mid.json, so only the end dumps
  // are kept apart.
  const std::string script = box.write("run.rfs",
                                       "pref int coins 250\n"
                                       "pref string playername Ann\n"
                                       "clock 2026-07-08T09:10:11\n"
                                       "scene GPC\n"
                                       "wait 1.5\n"
                                       "dump " +
                                           box.path("mid.json").string() +
                                           "\n"
                                           "frames 30\n")
                                 .string();
  std::string dumps[2];
  for (int i = 0; i < 2; ++i) {
    // Each run gets its own data directory. With a shared one, the second run could start from
    // preferences the first had saved, and the dumps would no longer show the effect of seed and
    // script alone.
    const std::string data = box.path("data" + std::to_string(i)).string();
    const std::string out = box.path("end" + std::to_string(i) + ".json").string();
    const auto r =
        box.run({"--headless", "--seed", "42", "--script", script, "--data-dir", data, "--dump", out});
    ASSERT_EQ(r.code, 0) << r.err;
    dumps[i] = readFile(out);
  }
  // Two empty dumps would also be equal, so this has to hold before the comparison means anything.
  EXPECT_FALSE(dumps[0].empty());
  EXPECT_EQ(dumps[0], dumps[1]);
  EXPECT_NE(dumps[0].find("\"coins\": 250"), std::string::npos);
  EXPECT_NE(readFile(box.path("mid.json")).find("\"scene\": \"GPC\""), std::string::npos);
}

TEST(Binary, AnUnwritableDumpExitsTwo) {
  Sandbox box;
  // The parent directories do not exist, and the program is expected to report that rather than
  // create them.
  const auto r = box.run({"--headless", "--seconds", "0", "--data-dir", box.path("data").string(), "--dump",
                          box.path("no/such/dir/d.json").string()});
  EXPECT_EQ(r.code, 2);
  EXPECT_EQ(r.err, "roadflick: --dump: cannot write '" + box.path("no/such/dir/d.json").string() + "'\n");
}

TEST(Binary, TheAutopilotRunsOrSaysItIsNotAvailable) {
  Sandbox box;
  const auto r =
      box.run({"--headless", "--autopilot", "--seconds", "1", "--data-dir", box.path("data").string()});
  // Both outcomes pass: a clean run with exit code 0, or a refusal with exit code 2 and exactly
  // this message. A crash or another code fails.
  if (r.code != 0) {
    EXPECT_EQ(r.code, 2);
    EXPECT_EQ(r.err, "roadflick: the autopilot is not available yet\n");
  }
}

#ifndef RF_TEST_HAVE_DESKTOP
// Built only when RF_TEST_HAVE_DESKTOP is not defined. The flags are valid here, so the exit code
// is 1, apart from the 2 that a bad command line gives.
TEST(Binary, WithoutTheWindowedShellAWindowedStartExitsOne) {
  Sandbox box;
  const auto r = box.run({"--data-dir", box.path("data").string()});
  EXPECT_EQ(r.code, 1);
  EXPECT_EQ(r.err, "roadflick: built without the windowed shell; use --headless\n");
}
#endif

}  // namespace
}  // namespace rf
