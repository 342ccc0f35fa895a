#pragma once
// A real application running the menu scene "MainMenu" headless.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/App.hpp"
#include "engine/core/GameObject.hpp"
#include "game/frontend/Mainmenu.hpp"
#include "game/services/local/LocalVideoService.hpp"

namespace rf::test {

inline constexpr float kFrame = 1.0f / 60.0f;

inline Config shippedConfig() {
  Config c;
  std::string error;
  EXPECT_TRUE(c.load(RF_TEST_CONFIG, &error)) << error;
  return c;
}

class MenuFixture : public ::testing::Test {
 protected:
  MenuFixture() {
    app = std::make_unique<App>(7, makeMemoryPrefStore(), std::make_unique<HeadlessPlatform>(),
                                shippedConfig());
    app->prefs->setInt("RAMValue", 4);
  }

  // Loads the menu and runs past its first second, when the start sequence is done.
  void openMenu() {
    app->world.loadSceneNow("MainMenu");
    seconds(1.1f);
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) app->step(kFrame);
  }
  void seconds(float s) { frames(static_cast<int>(s / kFrame + 0.5f)); }

  LocalVideoService& videos() { return *app->world.service<LocalVideoService>(); }
  // Frames until `flag` clears (a reward was served), at most a video and a second.
  void untilServed(const bool& flag) {
    for (int i = 0; flag && i < static_cast<int>((videos().videoSeconds + 1.0f) / kFrame); ++i) frames(1);
  }

  Mainmenu& mm() { return *Mainmenu::instance; }
  void send(const std::string& word) { mm().Mainmenu_Buttons(word); }
  bool shown(const ObjRef& o) { return o && o->activeInScene(); }
  template <class C>
  bool shown(const Ref<C>& c) {
    return c && c->gameObject().activeInScene();
  }
  int pref(const std::string& key) { return app->prefs->getInt(key, 0); }
  float prefFloat(const std::string& key) { return app->prefs->getFloat(key, 0.0f); }
  HeadlessPlatform& platform() { return static_cast<HeadlessPlatform&>(*app->platform); }
  int count(const std::string& event) {
    int n = 0;
    for (const auto& e : app->events.events) n += e == event;
    return n;
  }

  std::unique_ptr<App> app;
};

}  // namespace rf::test
