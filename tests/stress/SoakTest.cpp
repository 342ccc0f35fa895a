// The soak: the autopilot plays the 30 levels of both level modes and then
// free mode for an hour of game time, headless. Live objects, timed calls and
// memory stay bounded (the figures are printed), and every level the
// autopilot finishes is stored as progress. RF_SOAK_FREE_SECONDS sets the
// length of the free-mode run (default 3600).
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/prefs/PrefStore.hpp"
#include "tests/stress/StressRun.hpp"

namespace rf {
namespace {

using test::Json;
using test::StressRun;

struct Figures {
  size_t peakObjects = 0, peakTimedCalls = 0;
  size_t firstObjects = 0, lastObjects = 0;
  size_t firstTimedCalls = 0, lastTimedCalls = 0;
  long peakKb = 0;
  int dumps = 0;
};

// A script that dumps the state every `every` seconds of game time, up to `seconds`.
std::string sampler(int seconds, int every) {
  std::string s;
  for (int t = every; t <= seconds; t += every)
    s += "wait " + std::to_string(every) + "\ndump s" + std::to_string(t) + ".json\n";
  return s;
}

void collect(const StressRun& box, int seconds, int every, Figures& f) {
  for (int t = every; t <= seconds; t += every) {
    const Json d = box.dump("s" + std::to_string(t) + ".json");
    if (!d.contains("counts")) continue;
    const size_t objects = d["counts"].value("liveObjects", size_t{0});
    const size_t calls = d["counts"].value("timedCalls", size_t{0});
    f.peakObjects = std::max(f.peakObjects, objects);
    f.peakTimedCalls = std::max(f.peakTimedCalls, calls);
    if (f.dumps++ == 0) {
      f.firstObjects = objects;
      f.firstTimedCalls = calls;
    }
    f.lastObjects = objects;
    f.lastTimedCalls = calls;
  }
}

long childPeakKb() {
  rusage usage{};
  getrusage(RUSAGE_CHILDREN, &usage);
  return usage.ru_maxrss;
}

void expectBounded(const Figures& f, const char* what) {
  std::printf(
      "soak %s: %d samples, live objects first %zu last %zu peak %zu, timed calls first %zu last %zu peak "
      "%zu, "
      "peak memory %ld MB\n",
      what, f.dumps, f.firstObjects, f.lastObjects, f.peakObjects, f.firstTimedCalls, f.lastTimedCalls,
      f.peakTimedCalls, f.peakKb / 1024);
  EXPECT_GT(f.dumps, 0) << what;
  EXPECT_LT(f.peakObjects, 4000u) << what;
  EXPECT_LT(f.peakTimedCalls, 1000u) << what;
  EXPECT_LT(f.peakKb, 400 * 1024) << what;
}

class Soak : public ::testing::TestWithParam<const char*> {};

TEST_P(Soak, AllThirtyLevelsArePlayedAndStored) {
  const std::string mode = GetParam();
  StressRun box;
  box.userConfig(
      "[autopilot]\nonOffer = \"coins\"\nonFailed = \"restart\"\nonComplete = \"next\"\nraces = 200\n");
  // Coins for every continue: a level the driver loses is played again.
  const std::string script = box.write("soak.rfs", "pref int coins 2000000000\n" + sampler(36000, 300));
  const auto run = box.run({"--autopilot", "--race", mode + ":desert:1:0", "--script", script});
  Figures f;
  f.peakKb = childPeakKb();
  collect(box, 36000, 300, f);
  expectBounded(f, mode.c_str());
  // Level 30 goes on to the menu, where the driver stops with its line.
  EXPECT_EQ(run.code, 1) << run.err;
  EXPECT_NE(run.err.find("nothing to press on scene 'MainMenu'"), std::string::npos) << run.err;
  int completed = 0;
  for (size_t at = run.out.find("result=complete"); at != std::string::npos;
       at = run.out.find("result=complete", at + 1))
    ++completed;
  std::printf("soak %s: %d levels completed\n", mode.c_str(), completed);
  EXPECT_GE(completed, 30) << run.out;
  auto store = openPrefStore(box.file("data/prefs.sqlite3"));
  EXPECT_EQ(store->getInt(mode == "time" ? "levelstime" : "levelsfuel"), 29)
      << "every finished level is stored";
}

INSTANTIATE_TEST_SUITE_P(LevelModes, Soak, ::testing::Values("time", "fuel"));

TEST(Soak, AnHourOfFreeModeStaysBounded) {
  const char* env = std::getenv("RF_SOAK_FREE_SECONDS");
  const int seconds = env && std::atoi(env) > 0 ? std::atoi(env) : 3600;
  StressRun box;
  box.userConfig("[autopilot]\nmaxRaceSeconds = 86400.0\nonFailed = \"restart\"\n");
  const std::string script = box.write("free.rfs", "pref int coins 2000000000\n" + sampler(seconds, 60));
  const auto run = box.run({"--autopilot", "--race", "free:snow:0:3", "--script", script});
  EXPECT_EQ(run.code, 0) << run.err;
  Figures f;
  f.peakKb = childPeakKb();
  collect(box, seconds, 60, f);
  std::printf("soak free: %d s of game time\n", seconds);
  expectBounded(f, "free");
  EXPECT_LE(f.lastObjects, f.firstObjects + f.firstObjects / 5) << "objects pile up";
  EXPECT_LE(f.lastTimedCalls, f.firstTimedCalls + f.firstTimedCalls / 2 + 10) << "timed calls pile up";
  EXPECT_GT(openPrefStore(box.file("data/prefs.sqlite3"))->getInt("bestscore"), 10000);
}

}  // namespace
}  // namespace rf
