// A long headless race that watches for growth: resident memory, live objects,
// timed calls and sequences, printed every simulated minute and at the end.
//   rf_soak [--seconds 3600] [--race free:city:0:0] [--cars 30] [--seed 1] [--no-autopilot]
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "bench/RaceHarness.hpp"
#include "engine/core/GameObject.hpp"

namespace rf::bench {

namespace {

struct Sample {
  double minute = 0;
  long rssKiB = 0;
  size_t objects = 0, calls = 0, sequences = 0;
  int cars = 0;
};

Sample sample(RaceHarness& h) {
  World& w = h.app().world;
  // The values fill Sample in the order of its fields, so a field moved or added there has to move
  // here too.
  return {h.simulatedSeconds() / 60.0,   residentKiB(),  w.liveObjectCount(), w.scheduler().callCount(),
          w.scheduler().sequenceCount(), h.trafficCars()};
}

void print(const Sample& s, float z) {
  std::printf("minute %6.1f  rss %7ld KiB  objects %5zu  calls %4zu  sequences %4zu  cars %2d  z %.0f\n",
              s.minute, s.rssKiB, s.objects, s.calls, s.sequences, s.cars, z);
  // Flushed after each line, because stdout sent to a file or a pipe is held back in blocks and a
  // long run would look silent.
  std::fflush(stdout);
}

// The most common object names: where growth comes from, if there is any.
void printCommonNames(World& w) {
  std::map<std::string, int> byName;
  for (const auto& o : w.objects()) ++byName[o->name()];
  // Counts are stored negated, so an ascending sort puts the largest first and settles ties by
  // name: 9 of Building and 5 of Tree become -9 and -5, and Building leads. The sign is turned
  // back when printed.
  std::vector<std::pair<int, std::string>> ranked;
  for (const auto& [name, n] : byName) ranked.emplace_back(-n, name);
  std::sort(ranked.begin(), ranked.end());
  std::printf("soak: most common objects:");
  for (size_t i = 0; i < ranked.size() && i < 8; ++i)
    std::printf(" %s x%d", ranked[i].second.c_str(), -ranked[i].first);
  std::printf("\n");
}

int usage() {
  std::fprintf(stderr,
               "usage: rf_soak [--seconds S] [--race MODE:ENV:LEVEL:CAR] [--cars N] [--seed N] "
               "[--no-autopilot]\n");
  return 2;
}

int run(int argc, char** argv) {
  RaceSetup setup;
  setup.race = "free:city:0:0";
  double seconds = 3600;
  for (int i = 1; i < argc; ++i) {
    // An option that needs a value but stands last matches no branch and ends in usage().
    const bool hasValue = i + 1 < argc;
    if (!std::strcmp(argv[i], "--seconds") && hasValue)
      seconds = std::atof(argv[++i]);
    else if (!std::strcmp(argv[i], "--race") && hasValue)
      setup.race = argv[++i];
    else if (!std::strcmp(argv[i], "--cars") && hasValue)
      setup.maxActiveCars = std::atoi(argv[++i]);
    else if (!std::strcmp(argv[i], "--seed") && hasValue)
      setup.seed = std::strtoull(argv[++i], nullptr, 10);
    else if (!std::strcmp(argv[i], "--no-autopilot"))
      setup.autopilot = false;
    else
      return usage();
  }
  // A negated test, so that NaN is refused as well. atof gives 0 for text that is no number, which
  // also stops here.
  if (!(seconds > 0)) return usage();
  setup.maxRaceSeconds = static_cast<float>(seconds + 60);  // the race must outlast the soak
  RaceHarness h(setup);
  std::printf("soak: race %s, %d cars at most, %.0f s, %s\n", setup.race.c_str(), setup.maxActiveCars,
              seconds, h.usesAutopilot() ? "autopilot" : "fallback driver");
  // Adding 0.5 rounds to the nearest frame. The cast alone drops the fraction, so a quotient just
  // under a whole number would lose a frame.
  const long frames = static_cast<long>(seconds / kFrame + 0.5);
  const long perMinute = static_cast<long>(60 / kFrame + 0.5);
  Sample first{}, last{}, most{};
  for (long f = 1; f <= frames && !h.finished(); ++f) {
    h.step();
    // Only whole minutes and the last planned frame are sampled: a 90 s run reports at 1.0 and at
    // 1.5.
    if (f % perMinute != 0 && f != frames) continue;
    last = sample(h);
    // The baseline is taken a minute in, so what start-up allocates is not counted as growth.
    if (f == perMinute) first = last;
    // These are the highest sampled values; a spike between two samples does not show.
    most.objects = std::max(most.objects, last.objects);
    most.calls = std::max(most.calls, last.calls);
    most.sequences = std::max(most.sequences, last.sequences);
    print(last, h.playerZ());
  }
  if (h.finished()) std::printf("soak: the race ended early, at minute %.1f\n", h.simulatedSeconds() / 60.0);
  std::printf("soak: end  rss %ld KiB (growth after the first minute %+ld KiB), peak rss %ld KiB\n",
              last.rssKiB, last.rssKiB - first.rssKiB, peakResidentKiB());
  std::printf("soak: most objects %zu, calls %zu, sequences %zu; at the end %zu, %zu, %zu\n", most.objects,
              most.calls, most.sequences, last.objects, last.calls, last.sequences);
  printCommonNames(h.app().world);
  return 0;
}

}  // namespace

}  // namespace rf::bench

int main(int argc, char** argv) {
  try {
    return rf::bench::run(argc, argv);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "rf_soak: %s\n", e.what());
    return 1;
  }
}
