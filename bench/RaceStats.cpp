// Seeded autopilot races in free mode, watched frame by frame for what a player
// sees go wrong in traffic and behind the car:
//   - lane changes started and finished (and finished within 2 s), one-way and
//     two-way, and the share of traffic samples that sit between lane centres;
//   - spawns whose body overlaps a live car going the same way, and frames with
//     any such overlap;
//   - the largest frame-to-frame step of the chase camera's roll.
//   rf_race_stats [--lane-seeds 20] [--spawn-seeds 50] [--seconds 150] [--fps 60]
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <string>
#include <unordered_map>
#include <vector>

#include "bench/RaceHarness.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/physics/Physics.hpp"
#include "game/race/GameManagerGP.hpp"
#include "game/road/Car_Traffic_Script.hpp"

namespace rf::bench {

namespace {

// The x positions of the lanes, which onLaneCentre compares cars against; they must match the
// road's lanes for the between-lanes share to mean anything.
constexpr float kLaneCentres[] = {-5.0f, 0.0f, 5.0f, 10.0f};
constexpr float kLaneChangeSeconds = 2.0f;

// Counts from one race, or summed over several. A sample is one car in one frame, so a car that
// stays longer weighs more in the between-lanes share.
struct Totals {
  long started = 0, finished = 0, finishedInTime = 0;
  long samples = 0, betweenLanes = 0;
  long spawns = 0, overlappingSpawns = 0, overlapFrames = 0;
  int racesWithOverlap = 0;
  float largestRollStep = 0.0f;
};

// What the previous frame showed of one car, kept so that frame() can see a lane change begin and
// end.
struct CarWatch {
  bool changing = false;
  double changeStart = 0.0;
};

bool oncoming(const Car_Traffic_Script& c) { return c.transform().localEuler().y >= 180.0f; }

// The first solid collider stands for the car's body. Triggers are passed over, since their
// volumes do not block anything, and a car with triggers alone gives null.
const Collider* bodyOf(const Car_Traffic_Script& c) {
  for (const Collider* col : c.gameObject().getAll<Collider>())
    if (!col->isTrigger) return col;
  return nullptr;
}

// Cars with moveup set are left out, and so are pairs facing opposite ways. Comparing a car with
// itself gives false, which lets callers search the whole list without removing it first.
bool overlapsSameWay(const Car_Traffic_Script& a, const Car_Traffic_Script& b) {
  if (&a == &b || a.moveup || b.moveup || oncoming(a) != oncoming(b)) return false;
  const Collider* ca = bodyOf(a);
  const Collider* cb = bodyOf(b);
  if (!ca || !cb) return false;
  // Touching faces are not an overlap: shrink one box a hair.
  Aabb ab = ca->worldBounds();
  ab.min += Vec3(1e-3f);
  ab.max -= Vec3(1e-3f);
  return ab.overlaps(cb->worldBounds());
}

// The tolerance absorbs float error: x = 4.9995 is on the lane at 5, while 4.99 is between lanes.
bool onLaneCentre(float x) {
  return std::any_of(std::begin(kLaneCentres), std::end(kLaneCentres),
                     [x](float c) { return std::abs(x - c) < 1e-3f; });
}

// Brings the angle to a range around zero, so a small sway across level stays small: from 1 to 359
// degrees is read as 1 to -1, a step of 2 and not 358.
float rollOf(const GameObject& rig) {
  float z = eulerFromQuat(rig.transform().rotation()).z;
  return z > 180.0f ? z - 360.0f : z;
}

// Turns successive frames into counts by comparing each with the one before. It writes straight
// into the caller's Totals, which must outlive it, and serves a single race because the overlap
// flag is not cleared.
class Watcher {
 public:
  explicit Watcher(Totals& t) : t_(t) {}

  void frame(World& w, double now) {
    const std::vector<Car_Traffic_Script*> cars = Car_Traffic_Script::live(w);
    // Holds only the cars live in this frame and replaces watched_ at the end. A car that drops
    // out is forgotten, so if the same object comes back it counts as a new spawn.
    std::unordered_map<const Car_Traffic_Script*, CarWatch> seen;
    bool overlapThisFrame = false;
    for (Car_Traffic_Script* c : cars) {
      auto it = watched_.find(c);
      // Not seen in the previous watched frame, so this is a spawn. Cars already present at the
      // first watched frame count as spawns too.
      if (it == watched_.end()) {
        ++t_.spawns;
        const bool overlap =
            std::any_of(cars.begin(), cars.end(), [&](auto* o) { return overlapsSameWay(*c, *o); });
        if (overlap) ++t_.overlappingSpawns, raceHadOverlap_ = true;
        it = watched_.emplace(c, CarWatch{}).first;
      }
      CarWatch& cw = it->second;
      // Only the flip of isChangeLane counts, not the frames it stays set. A car that vanishes in
      // mid-change, or is still changing when the race ends, adds to started but not to finished.
      if (!cw.changing && c->isChangeLane) {
        ++t_.started;
        cw.changing = true;
        cw.changeStart = now;
      } else if (cw.changing && !c->isChangeLane) {
        ++t_.finished;
        // The flips are seen only at frame ends, so the measured time can run slightly long. The
        // slack of 0.05 s is three frames at 60 a second.
        if (now - cw.changeStart <= kLaneChangeSeconds + 0.05) ++t_.finishedInTime;
        cw.changing = false;
      }
      if (!c->moveup) {
        ++t_.samples;
        if (!onLaneCentre(c->transform().position().x)) ++t_.betweenLanes;
      }
      // One overlapping pair marks the frame, so the search over the pairs stops once it is found
      // and the frame counts once however many cars overlap.
      if (!overlapThisFrame)
        overlapThisFrame =
            std::any_of(cars.begin(), cars.end(), [&](auto* o) { return overlapsSameWay(*c, *o); });
      seen.emplace(c, cw);
    }
    if (overlapThisFrame) ++t_.overlapFrames;
    watched_ = std::move(seen);
  }

  void camera(const GameManagerGP& gm) {
    const GameObject* rig = gm.cam_one.get();
    if (!rig || !GameManagerGP::gamestarted) {
      // Forgets the last roll while there is no rig or no live race. The next reading then only
      // sets a baseline, and a jump across the gap is not taken for a camera step.
      hasRoll_ = false;
      return;
    }
    const float roll = rollOf(*rig);
    if (hasRoll_) t_.largestRollStep = std::max(t_.largestRollStep, std::abs(roll - lastRoll_));
    lastRoll_ = roll;
    hasRoll_ = true;
  }

  bool raceHadOverlap() const { return raceHadOverlap_; }

 private:
  Totals& t_;
  std::unordered_map<const Car_Traffic_Script*, CarWatch> watched_;
  float lastRoll_ = 0.0f;
  bool hasRoll_ = false;
  bool raceHadOverlap_ = false;
};

// Runs one race from load and adds what it shows to t. The harness is local, so the application is
// torn down before the next race builds its own.
void race(const std::string& choice, uint64_t seed, double seconds, float fps, Totals& t) {
  RaceSetup setup;
  setup.race = choice;
  setup.seed = seed;
  setup.maxActiveCars = 0;  // the shipped cap
  setup.frameSeconds = 1.0f / fps;
  // A minute more than the watched stretch, so the autopilot's time limit does not cut the race
  // short.
  setup.maxRaceSeconds = static_cast<float>(seconds + 60);
  RaceHarness h(setup);
  Watcher watch(t);
  // Rounded to the nearest frame: 150 s at 60 frames a second is 9000. The frames before the race
  // goes live use up part of this count, though they are not watched.
  const long frames = static_cast<long>(seconds * fps + 0.5);
  for (long f = 0; f < frames && !h.finished(); ++f) {
    h.step();
    if (!h.driving()) continue;
    watch.frame(h.app().world, h.simulatedSeconds());
    if (GameManagerGP* gm = GameManagerGP::instance.get()) watch.camera(*gm);
  }
  if (watch.raceHadOverlap()) ++t.racesWithOverlap;
}

const char* kEnvironments[] = {"desert", "snow", "city"};

// The seed picks the scenery as well as the random run: 1 is snow, 2 city, 3 desert, then round
// again.
std::string freeRace(uint64_t seed, bool twoWay) {
  // Odd levels bring one-way traffic, even ones two-way.
  return std::string("free:") + kEnvironments[seed % 3] + (twoWay ? ":2:0" : ":1:0");
}

// An empty whole gives 0, so a run with no spawns or lane changes prints a figure instead of
// dividing by zero.
double percent(long part, long whole) { return whole ? 100.0 * static_cast<double>(part) / whole : 0.0; }

void report(const char* kind, int seeds, double seconds, const Totals& lanes, const Totals& spawns) {
  std::printf(
      "%s traffic, lane changes over %d seeds x %.0f s: %ld of %ld started finished (%.1f %%), "
      "%ld within %.0f s; %.1f %% of traffic samples between lane centres\n",
      kind, seeds, seconds, lanes.finished, lanes.started, percent(lanes.finished, lanes.started),
      lanes.finishedInTime, kLaneChangeSeconds, percent(lanes.betweenLanes, lanes.samples));
  std::printf(
      "%s traffic, spawns: %ld of %ld overlap a live car going the same way (%.2f %%), "
      "in %d races; %ld frames with an overlap\n",
      kind, spawns.overlappingSpawns, spawns.spawns, percent(spawns.overlappingSpawns, spawns.spawns),
      spawns.racesWithOverlap, spawns.overlapFrames);
}

int usage() {
  std::fprintf(stderr, "usage: rf_race_stats [--lane-seeds N] [--spawn-seeds N] [--seconds S] [--fps F]\n");
  return 2;
}

int run(int argc, char** argv) {
  int laneSeeds = 20, spawnSeeds = 50;
  double seconds = 150;
  float fps = 60;
  for (int i = 1; i < argc; ++i) {
    // A flag given last, without its value, matches no branch and ends in the usage text.
    const bool hasValue = i + 1 < argc;
    if (!std::strcmp(argv[i], "--lane-seeds") && hasValue)
      laneSeeds = std::atoi(argv[++i]);
    else if (!std::strcmp(argv[i], "--spawn-seeds") && hasValue)
      spawnSeeds = std::atoi(argv[++i]);
    else if (!std::strcmp(argv[i], "--seconds") && hasValue)
      seconds = std::atof(argv[++i]);
    else if (!std::strcmp(argv[i], "--fps") && hasValue)
      fps = static_cast<float>(std::atof(argv[++i]));
    else
      return usage();
  }
  // The negated comparisons also turn away NaN, which would pass a plain "seconds <= 0" test. Text
  // that is no number reads as 0 and so fails here for the seconds and the frame rate.
  if (laneSeeds < 0 || spawnSeeds < 0 || !(seconds > 0) || !(fps >= 10)) return usage();
  float largestRollStep = 0.0f;
  for (bool twoWay : {false, true}) {
    // The lane seeds are the first of the spawn seeds: one run serves both figures.
    Totals lanes, spawns;
    // With 20 lane seeds and 50 spawn seeds, races 1 to 20 feed both totals and 21 to 50 only the
    // spawns.
    for (int s = 1; s <= std::max(laneSeeds, spawnSeeds); ++s) {
      Totals one;
      race(freeRace(static_cast<uint64_t>(s), twoWay), static_cast<uint64_t>(s), seconds, fps, one);
      if (s <= laneSeeds) {
        lanes.started += one.started, lanes.finished += one.finished,
            lanes.finishedInTime += one.finishedInTime;
        lanes.samples += one.samples, lanes.betweenLanes += one.betweenLanes;
      }
      if (s <= spawnSeeds) {
        spawns.spawns += one.spawns, spawns.overlappingSpawns += one.overlappingSpawns;
        spawns.overlapFrames += one.overlapFrames, spawns.racesWithOverlap += one.racesWithOverlap;
      }
      // Taken from every race run, whichever totals it feeds, and over both kinds of traffic.
      largestRollStep = std::max(largestRollStep, one.largestRollStep);
    }
    report(twoWay ? "two-way" : "one-way", laneSeeds, seconds, lanes, spawns);
    // Piped output is buffered, so the flush shows the one-way figures before the long two-way
    // races start.
    std::fflush(stdout);
  }
  std::printf("chase camera: largest frame-to-frame roll step %.3f degrees at %.0f frames a second\n",
              largestRollStep, fps);
  return 0;
}

}  // namespace

}  // namespace rf::bench

// The harness reports a failed set-up by throwing. That ends here as exit code 1, apart from the 2
// that usage() gives for bad arguments.
int main(int argc, char** argv) {
  try {
    return rf::bench::run(argc, argv);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "rf_race_stats: %s\n", e.what());
    return 1;
  }
}
