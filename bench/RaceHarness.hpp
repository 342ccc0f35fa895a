#pragma once
// A real application running the race scene headless for the benchmarks and
// the soak: the shipped configuration with the run's overrides laid over it,
// in-memory preferences, and a driver that keeps the race going.
#include <cstdint>
#include <memory>
#include <string>

#include "app/App.hpp"
#include "app/CommandLine.hpp"

namespace rf::bench {

inline constexpr float kFrame = 1.0f / 60.0f;

struct RaceSetup {
  std::string race = "fuel:city:30:0";  // MODE:ENV:LEVEL:CAR, as --race takes it
  uint64_t seed = 1;
  int maxActiveCars = 30;  // 0 keeps the shipped cap
  float frameSeconds = kFrame;
  // The built-in driver when the game has one; else a driver that presses only
  // start and pays every continue with coins (the car drives forward by itself).
  bool autopilot = true;
  int coins = 100'000'000;      // enough for every continue of a long run
  float maxRaceSeconds = 1800;  // the autopilot calls a race off after this much game time
  std::string extraToml;        // laid over the shipped configuration last
};

class RaceHarness {
 public:
  explicit RaceHarness(const RaceSetup& setup);
  ~RaceHarness();

  // One headless frame (physics steps included), then the fallback driver's turn.
  void step();
  // Steps until the race is live with `cars` traffic cars on the road, or
  // `maxSeconds` of frames have passed. Returns whether it got there.
  bool warmUp(int cars, float maxSeconds);

  bool driving() const;
  bool finished() const;  // the level is complete, or the driver has stopped
  bool usesAutopilot() const { return autopilot_; }
  int trafficCars() const;
  float playerZ() const;
  double simulatedSeconds() const;
  App& app() { return *app_; }

 private:
  void drive();

  std::unique_ptr<App> app_;
  bool autopilot_ = false;
  float frame_ = kFrame;
};

// Resident memory of this process in KiB: now and its peak (VmRSS, VmHWM).
long residentKiB();
long peakResidentKiB();

}  // namespace rf::bench
