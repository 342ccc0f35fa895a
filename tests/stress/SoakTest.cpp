// The soak: from a fresh install, the autopilot plays through the menus as a
// player would, headless: the first launch's questions, then the 30 levels of
// time mode and of fuel mode (back to the menu after every level, to the next
// unfinished one), then free mode for an hour of game time. Live objects,
// timed calls and memory stay bounded (the figures are printed), and every
// level the autopilot finishes is stored as progress. RF_SOAK_FREE_SECONDS
// sets the length of the free-mode drive (default 3600, at least 1800).
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <regex>
#include <set>
#include <string>

#include "engine/prefs/PrefStore.hpp"
#include "tests/stress/StressRun.hpp"

namespace rf {
namespace {

using test::Json;
using test::StressRun;

struct Sample {
  size_t objects = 0, timedCalls = 0;
};

struct Figures {
  Sample peak, firstFree, lastFree;
  int samples = 0, freeSamples = 0;
  long peakKb = 0;
};

constexpr int kSampleEvery = 120;    // seconds of game time
constexpr int kLongestRun = 200000;  // the sampler outlasts any soak

// A script that dumps the state every `every` seconds of game time, up to `seconds`.
std::string sampler(int seconds, int every) {
  std::string s;
  for (int t = every; t <= seconds; t += every)
    s += "wait " + std::to_string(every) + "\ndump s" + std::to_string(t) + ".json\n";
  return s;
}

// Reads the dumps the run got to write; the free-mode ones are also kept apart.
Figures collect(const StressRun& box) {
  Figures f;
  for (int t = kSampleEvery; t <= kLongestRun; t += kSampleEvery) {
    const std::string name = "s" + std::to_string(t) + ".json";
    if (!std::filesystem::exists(box.path(name))) break;
    const Json d = box.dump(name);
    if (!d.contains("counts")) continue;  // the menu has no race counts
    const Sample s{d["counts"].value("liveObjects", size_t{0}), d["counts"].value("timedCalls", size_t{0})};
    f.peak.objects = std::max(f.peak.objects, s.objects);
    f.peak.timedCalls = std::max(f.peak.timedCalls, s.timedCalls);
    ++f.samples;
    const bool free =
        d.value("scene", "") == "GPC" && d.contains("prefs") && d["prefs"].value("Mode", -1) == 2;
    if (!free) continue;
    if (f.freeSamples++ == 0) f.firstFree = s;
    f.lastFree = s;
  }
  return f;
}

long childPeakKb() {
  rusage usage{};
  getrusage(RUSAGE_CHILDREN, &usage);
  return usage.ru_maxrss;
}

// "mode:level" of every level the autopilot reported complete, and the game
// time of its free-mode drives.
struct Races {
  std::set<std::string> completed;
  int lines = 0;
  double seconds = 0, freeSeconds = 0;
};

Races races(const std::string& out) {
  Races r;
  const std::regex line(R"(autopilot: mode=(\w+) env=\w+ level=(\d+) .* time=([\d.]+)s .* result=(\w+))");
  for (auto it = std::sregex_iterator(out.begin(), out.end(), line); it != std::sregex_iterator(); ++it) {
    const std::smatch& m = *it;
    ++r.lines;
    r.seconds += std::stod(m[3]);
    if (m[1] == "free") r.freeSeconds += std::stod(m[3]);
    if (m[4] == "complete") r.completed.insert(m[1].str() + ":" + m[2].str());
  }
  return r;
}

TEST(Soak, ThroughTheMenusAllLevelsOfBothModesThenAnHourOfFreeMode) {
  const char* env = std::getenv("RF_SOAK_FREE_SECONDS");
  const int freeSeconds = env && std::atoi(env) > 0 ? std::atoi(env) : 3600;
  StressRun box;
  // Back to the menu after every level; coins for every continue, so a level
  // the driver loses is played again. The free drive ends at the race time
  // limit, which the longest level (about 20 minutes) must stay under.
  const int raceLimit = std::max(freeSeconds, 1800);
  box.userConfig(
      "[autopilot]\nonOffer = \"coins\"\nonFailed = \"restart\"\nonComplete = \"home\"\nraces = 100000\n"
      "maxRaceSeconds = " +
      std::to_string(raceLimit) + ".0\n");
  const std::string script =
      box.write("soak.rfs", "pref int coins 2000000000\n" + sampler(kLongestRun, kSampleEvery));
  const auto run = box.run({"--autopilot", "--script", script});
  EXPECT_EQ(run.code, 0) << run.err;
  const Races played = races(run.out);
  Figures f = collect(box);
  f.peakKb = childPeakKb();
  std::printf(
      "soak: %d races, %.0f s of game time driven (%.0f s in free mode), %zu levels completed; %d samples, "
      "peak live objects %zu, peak timed calls %zu, peak memory %ld MB; free mode live objects first %zu "
      "last %zu, timed calls first %zu last %zu\n",
      played.lines, played.seconds, played.freeSeconds, played.completed.size(), f.samples, f.peak.objects,
      f.peak.timedCalls, f.peakKb / 1024, f.firstFree.objects, f.lastFree.objects, f.firstFree.timedCalls,
      f.lastFree.timedCalls);
  for (const char* mode : {"time", "fuel"})
    for (int level = 1; level <= 30; ++level)
      EXPECT_TRUE(played.completed.count(mode + std::string(":") + std::to_string(level)))
          << mode << " level " << level << " was never completed";
  EXPECT_GE(played.freeSeconds, freeSeconds - 1.0) << run.out;
  auto store = openPrefStore(box.file("data/prefs.sqlite3"));
  EXPECT_EQ(store->getInt("levelstime"), 29) << "every finished level is stored";
  EXPECT_EQ(store->getInt("levelsfuel"), 29) << "every finished level is stored";
  EXPECT_GT(store->getInt("bestscore"), 10000);

  EXPECT_GT(f.freeSamples, 2);
  EXPECT_LT(f.peak.objects, 4000u);
  EXPECT_LT(f.peak.timedCalls, 1000u);
  EXPECT_LT(f.peakKb, 400 * 1024);
  EXPECT_LE(f.lastFree.objects, f.firstFree.objects + f.firstFree.objects / 5) << "objects pile up";
  EXPECT_LE(f.lastFree.timedCalls, f.firstFree.timedCalls + f.firstFree.timedCalls / 2 + 10)
      << "timed calls pile up";
}

}  // namespace
}  // namespace rf
