// Input from outside the game, handed to the built binary as a player or a
// script would: each bad value gets one clear line and exit code 2, and
// nothing it touches is lost.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/Sandbox.hpp"

namespace rf {
namespace {

namespace fs = std::filesystem;
using test::Sandbox;

TEST(BadInput, EmptyFlagValuesAreRefusedNotTakenAsAbsent) {
  Sandbox box;
  for (const char* flag : {"--seconds", "--race", "--seed", "--size", "--script", "--dump", "--data-dir"}) {
    const auto r = box.run({"--headless", flag, ""});
    EXPECT_EQ(r.code, 2) << flag;
    EXPECT_EQ(r.err, std::string("roadflick: ") + flag + ": the value is empty\n") << flag;
  }
}

TEST(BadInput, ScriptsThatAreNotSmallRegularFilesAreRefused) {
  Sandbox box;
  fs::create_directory(box.path("folder.rfs"));
  const std::string big = box.path("big.rfs").string();
  fs::resize_file(box.write("big.rfs", "frames 1\n"), 4 * 1024 * 1024 + 1);
  const struct {
    std::string path, reason;
  } cases[] = {
      {box.path("folder.rfs").string(), "is not a regular file"},
      {"/dev/zero", "is not a regular file"},
      {big, "is larger than 4 MB"},
  };
  for (const auto& c : cases) {
    const auto r = box.run({"--headless", "--script", c.path, "--data-dir", box.path("data").string()});
    EXPECT_EQ(r.code, 2) << c.path;
    EXPECT_EQ(r.err, "roadflick: --script: '" + c.path + "' " + c.reason + "\n");
  }
  // Just under the cap is still a script: blank lines and one command.
  std::string justUnder(4 * 1024 * 1024 - 9, '\n');
  const auto r = box.run({"--headless", "--script", box.write("ok.rfs", justUnder + "frames 1").string(),
                          "--data-dir", box.path("data").string()});
  EXPECT_EQ(r.code, 0) << r.err;
}

TEST(BadInput, AScriptButtonWordThatMatchesNoCommandExitsTwo) {
  Sandbox box;
  const std::string script = box.write("b.rfs", "scene GPC\nbutton GameManagerGP jump\n").string();
  const auto r = box.run({"--headless", "--script", script, "--data-dir", box.path("data").string()});
  EXPECT_EQ(r.code, 2);
  EXPECT_EQ(r.err, script + ":2: GameManagerGP has no command word 'jump'\n");
}

// A second run on the same data directory would overwrite the first one's
// progress with its own; a run with its own directory is not affected.
TEST(BadInput, ASecondRunOnOneDataDirectoryIsRefused) {
  Sandbox box;
  const fs::path data = box.path("data");
  fs::create_directories(data);
  const int fd = open((data / "roadflick.lock").c_str(), O_RDWR | O_CREAT, 0644);
  ASSERT_GE(fd, 0);
  ASSERT_EQ(flock(fd, LOCK_EX | LOCK_NB), 0);  // the running game
  const auto second = box.run({"--headless", "--seconds", "0", "--data-dir", data.string()});
  EXPECT_EQ(second.code, 2);
  EXPECT_EQ(second.err,
            "roadflick: Roadflick is already running with this data directory (" + data.string() + ")\n");
  EXPECT_FALSE(fs::exists(data / "prefs.sqlite3")) << "the refused run touched the store";
  const auto own = box.run({"--headless", "--seconds", "0", "--data-dir", box.path("other").string()});
  EXPECT_EQ(own.code, 0) << own.err;
  close(fd);
  const auto after = box.run({"--headless", "--seconds", "0", "--data-dir", data.string()});
  EXPECT_EQ(after.code, 0) << after.err;
}

// With no race asked for the driver used to spin for ever on the menu; it
// plays through the first launch and the menu to a race, and the run ends.
TEST(BadInput, TheAutopilotWithoutARacePlaysThroughTheMenuAndEnds) {
  Sandbox box;
  const auto r = box.run({"--headless", "--autopilot", "--data-dir", box.path("data").string()});
  if (r.err == "roadflick: the autopilot is not available yet\n") GTEST_SKIP();
  EXPECT_EQ(r.code, 0) << r.err;
  EXPECT_EQ(r.out.rfind("autopilot: mode=time env=desert level=1 ", 0), 0u) << r.out;
  EXPECT_NE(r.out.find("result=complete"), std::string::npos) << r.out;
}

#ifdef RF_TEST_HAVE_DESKTOP
TEST(BadInput, AScreenshotThatCannotBeWrittenExitsTwo) {
  Sandbox box;
  const std::string missing = box.path("no/such/folder/shot.png").string();
  // The GL driver's own allocations outlive its unloading; they are not the game's leaks.
  const std::vector<std::string> offscreen = {"SDL_VIDEODRIVER=offscreen", "ASAN_OPTIONS=detect_leaks=0"};
  const auto flag = box.run({"--windowed", "--seconds", "0.2", "--size", "320x200", "--data-dir",
                             box.path("data").string(), "--screenshot", missing},
                            offscreen);
  EXPECT_EQ(flag.code, 2) << flag.err;
  EXPECT_NE(flag.err.find("--screenshot: cannot write '" + missing + "'"), std::string::npos) << flag.err;
  const std::string script = box.write("s.rfs", "frames 2\nscreenshot " + missing + "\nframes 2\n").string();
  const auto scripted = box.run(
      {"--windowed", "--size", "320x200", "--script", script, "--data-dir", box.path("data").string()},
      offscreen);
  EXPECT_EQ(scripted.code, 2) << scripted.err;
  EXPECT_NE(scripted.err.find(script + ":2: cannot write screenshot '" + missing + "'"), std::string::npos)
      << scripted.err;
}

// With no display to present to, the software GL driver queued every frame's
// binned scene without bound: two gigabytes within seconds of a windowed race.
TEST(BadInput, AWindowedRaceWithoutADisplayKeepsItsMemory) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "the sanitizer's own memory and slower frames hide the queue";
#endif
  Sandbox box;
  const auto r =
      box.run({"--windowed", "--race", "time:city:2:0", "--seconds", "6", "--size", "1280x720", "--data-dir",
               box.path("data").string()},
              {"SDL_VIDEODRIVER=offscreen", "SDL_AUDIODRIVER=dummy", "ASAN_OPTIONS=detect_leaks=0"});
  ASSERT_EQ(r.code, 0) << r.err;
  rusage children{};
  getrusage(RUSAGE_CHILDREN, &children);
  EXPECT_LT(children.ru_maxrss, 400L * 1024) << "kilobytes at the peak";
}
#endif

}  // namespace
}  // namespace rf
