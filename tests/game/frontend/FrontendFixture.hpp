#pragma once
#include <gtest/gtest.h>

#include <memory>

#include "engine/automation/Services.hpp"
#include "engine/core/StaticState.hpp"
#include "engine/core/World.hpp"
#include "engine/platform/Platform.hpp"
#include "engine/prefs/PrefStore.hpp"

namespace rf::test {

// A bare world with a store, a headless device clock and a diagnostic log.
// The clock moves with the frames, as the shells move it.
class FrontendFixture : public ::testing::Test {
 protected:
  FrontendFixture() {
    StaticState::resetAll();
    world.provide<PrefStore>(prefs.get());
    world.provide<Platform>(&platform);
    world.provide<DiagnosticLog>(&log);
  }
  ~FrontendFixture() override { StaticState::resetAll(); }

  // Frames of a quarter second (exact in binary, so waits end on known frames)
  // until `seconds` have passed.
  void run(double seconds) {
    for (double t = 0; t < seconds - 1e-9; t += 0.25) {
      world.frame(0.25f);
      platform.advanceClock(0.25);
    }
  }
  bool logged(const std::string& line) const {
    for (const auto& l : log.lines)
      if (l == line) return true;
    return false;
  }

  std::unique_ptr<PrefStore> prefs = makeMemoryPrefStore();
  HeadlessPlatform platform;
  DiagnosticLog log;
  World world;
};

}  // namespace rf::test
