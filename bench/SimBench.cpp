// The simulation's cost, headless: one frame step of a busy race (physics steps
// included) and whole levels, at 30 live traffic cars, and how both grow with the traffic.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <vector>

#include "bench/RaceHarness.hpp"

namespace rf::bench {

namespace {

using Clock = std::chrono::steady_clock;

double percentile(std::vector<double> v, double p) {
  if (v.empty()) return 0.0;
  const size_t k = std::min(v.size() - 1, static_cast<size_t>(p * static_cast<double>(v.size())));
  std::nth_element(v.begin(), v.begin() + static_cast<long>(k), v.end());
  return v[k];
}

constexpr int kBusyCars = 30;

// A race with `cars` live traffic cars at most. Above the busy figure the cars
// also come closer together (the shipped 35 units between spawn steps, shrunk in
// proportion), so the road can hold that many at once.
RaceSetup setupFor(const char* race, int cars) {
  RaceSetup setup;
  setup.race = race;
  setup.maxActiveCars = cars;
  if (cars > kBusyCars)
    setup.extraToml = "[traffic]\ntrafficRateValue = " + std::to_string(35.0 * kBusyCars / cars) + "\n";
  return setup;
}

std::unique_ptr<RaceHarness> busyRace(benchmark::State& state, const char* race, int cars = kBusyCars) {
  auto h = std::make_unique<RaceHarness>(setupFor(race, cars));
  if (!h->warmUp(cars, 300.0f))
    state.SkipWithError(("the race did not reach " + std::to_string(cars) + " live traffic cars").c_str());
  return h;
}

// One frame of a race under way. Each frame is timed on its own too, so the
// median and the tail show beside the mean Google Benchmark reports.
void frameSteps(benchmark::State& state, const char* race, int cars) {
  auto h = busyRace(state, race, cars);
  std::vector<double> us;
  us.reserve(1 << 16);
  long carFrames = 0;
  for (auto _ : state) {
    if (h->finished()) {
      state.PauseTiming();
      h = busyRace(state, race, cars);
      state.ResumeTiming();
    }
    const auto t0 = Clock::now();
    h->step();
    us.push_back(std::chrono::duration<double, std::micro>(Clock::now() - t0).count());
    carFrames += h->trafficCars();
  }
  state.counters["median_us"] = percentile(us, 0.5);
  state.counters["p99_us"] = percentile(us, 0.99);
  state.counters["max_us"] = us.empty() ? 0.0 : *std::max_element(us.begin(), us.end());
  state.counters["cars"] =
      state.iterations() ? static_cast<double>(carFrames) / static_cast<double>(state.iterations()) : 0;
  state.counters["objects"] = static_cast<double>(h->app().world.liveObjectCount());
  state.counters["colliders"] = static_cast<double>(h->app().physics.colliderCount());
  state.counters["contacts"] = static_cast<double>(h->app().physics.contactCount());
  state.SetLabel(h->usesAutopilot() ? "autopilot" : "fallback driver");
}

void BM_FrameStep(benchmark::State& state, const char* race) { frameSteps(state, race, kBusyCars); }
// A fixed stretch of race (100 s of game time after the warm-up), so runs compare like with like.
BENCHMARK_CAPTURE(BM_FrameStep, fuel_city_30, "fuel:city:30:0")
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(6000);
BENCHMARK_CAPTURE(BM_FrameStep, free_city, "free:city:0:0")->Unit(benchmark::kMicrosecond)->Iterations(6000);

// How a frame's cost grows with the traffic: the busy race at the shipped cap, the
// busy figure, and well beyond it. The argument is the live traffic cap.
void BM_FrameStepCars(benchmark::State& state) {
  frameSteps(state, "fuel:city:30:0", static_cast<int>(state.range(0)));
}
BENCHMARK(BM_FrameStepCars)
    ->Arg(14)
    ->Arg(30)
    ->Arg(100)
    ->Arg(300)
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(6000);

// A whole level from the scene load to its finish (or the driver's end),
// set-up included: the time to simulate it and how much faster than real time it runs.
void wholeLevel(benchmark::State& state, const char* race, int cars) {
  double simulated = 0.0, wall = 0.0;
  bool complete = true;
  float distance = 0.0f;
  long peakCars = 0;
  for (auto _ : state) {
    const auto t0 = Clock::now();
    RaceHarness h(setupFor(race, cars));
    constexpr int kLimit = 60 * 60 * 30;  // half an hour of frames
    int i = 0;
    for (; i < kLimit && !h.finished(); ++i) {
      h.step();
      peakCars = std::max<long>(peakCars, h.trafficCars());
    }
    wall += std::chrono::duration<double>(Clock::now() - t0).count();
    simulated += h.simulatedSeconds();
    distance = h.playerZ();
    complete = complete && h.finished();
  }
  if (!complete) state.SkipWithError("the level did not finish within half an hour of game time");
  state.counters["sim_s"] = simulated / static_cast<double>(state.iterations());
  state.counters["sim_per_wall"] = wall > 0 ? simulated / wall : 0.0;
  state.counters["player_z"] = distance;
  state.counters["peak_cars"] = static_cast<double>(peakCars);
  state.counters["peak_rss_MiB"] = static_cast<double>(peakResidentKiB()) / 1024.0;
}

void BM_WholeLevel(benchmark::State& state, const char* race) { wholeLevel(state, race, kBusyCars); }
BENCHMARK_CAPTURE(BM_WholeLevel, fuel_city_30, "fuel:city:30:0")
    ->Unit(benchmark::kSecond)
    ->Iterations(1)
    ->UseRealTime();
BENCHMARK_CAPTURE(BM_WholeLevel, time_desert_1, "time:desert:1:0")
    ->Unit(benchmark::kSecond)
    ->Iterations(1)
    ->UseRealTime();

// The level-30 fuel race from load to finish at each traffic cap (the argument).
void BM_WholeLevelCars(benchmark::State& state) {
  wholeLevel(state, "fuel:city:30:0", static_cast<int>(state.range(0)));
}
BENCHMARK(BM_WholeLevelCars)
    ->Arg(14)
    ->Arg(30)
    ->Arg(100)
    ->Arg(300)
    ->Unit(benchmark::kSecond)
    ->Iterations(1)
    ->UseRealTime();

}  // namespace

}  // namespace rf::bench

BENCHMARK_MAIN();
