#pragma once
// A real application with in-memory preferences and the shipped configuration,
// stepped headless in fixed frames: the base of the menu and race fixtures.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/App.hpp"
#include "engine/core/GameObject.hpp"
#include "game/services/local/LocalVideoService.hpp"

namespace rf::test {

inline constexpr float kFrame = 1.0f / 60.0f;

inline Config shippedConfig() {
  Config c;
  std::string error;
  EXPECT_TRUE(c.load(RF_TEST_CONFIG, &error)) << error;
  return c;
}

class AppFixture : public ::testing::Test {
 protected:
  void makeApp(int ramClass) {
    app = std::make_unique<App>(7, makeMemoryPrefStore(), std::make_unique<HeadlessPlatform>(),
                                shippedConfig());
    app->prefs->setInt("RAMValue", ramClass);
  }

  void frames(int n) {
    for (int i = 0; i < n; ++i) app->step(kFrame);
  }
  // Real time in whole frames.
  void seconds(float s) { frames(static_cast<int>(s / kFrame + 0.5f)); }

  LocalVideoService& videos() { return *app->world.service<LocalVideoService>(); }
  // Frames until `flag` clears (a reward was served), at most a video and a second.
  void untilServed(const bool& flag) {
    for (int i = 0; flag && i < static_cast<int>((videos().videoSeconds + 1.0f) / kFrame); ++i) frames(1);
  }

  bool shown(const ObjRef& o) { return o && o->activeInScene(); }
  int pref(const std::string& key) { return app->prefs->getInt(key, 0); }
  const std::vector<std::string>& events() { return app->events.events; }
  int count(const std::string& event) {
    int n = 0;
    for (const auto& e : events()) n += e == event;
    return n;
  }

  std::unique_ptr<App> app;
};

}  // namespace rf::test
