#pragma once
// A real application running the race scene "GPC" headless, for the race,
// player and state tests.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/App.hpp"
#include "engine/core/GameObject.hpp"
#include "game/frontend/Mainmenu.hpp"
#include "game/player/PlayerMove.hpp"
#include "game/player/PlayerWheelRotation.hpp"
#include "game/race/GameManagerGP.hpp"
#include "game/race/Nib_Timer.hpp"
#include "game/services/local/LocalVideoService.hpp"
#include "game/state/PrefKeys.hpp"

namespace rf::test {

inline constexpr float kFrame = 1.0f / 60.0f;

inline Config shippedConfig() {
  Config c;
  std::string error;
  EXPECT_TRUE(c.load(RF_TEST_CONFIG, &error)) << error;
  return c;
}

class RaceFixture : public ::testing::Test {
 protected:
  void makeApp() {
    app = std::make_unique<App>(7, makeMemoryPrefStore(), std::make_unique<HeadlessPlatform>(),
                                shippedConfig());
    app->prefs->setInt("RAMValue", 3);
  }

  // Stores the selection as the menu does, loads the race and runs its first frame.
  void startRace(int mode, int level, int env = 0, int car = 0) {
    if (!app) makeApp();
    app->prefs->setInt("Mode", mode);
    app->prefs->setInt("Env", env);
    Mainmenu::lvlnumber = level;
    Mainmenu::OnDisplayCar = car;
    app->world.loadSceneNow("GPC");
    frames(1);
  }

  // Past the start panel and the cut-scene: the car can be driven.
  void startDriving() {
    seconds(1.05f);
    if (app->world.timeScale() == 0.0f) gm().Gameplay_Buttons("start");
    seconds(10.1f);
    ASSERT_TRUE(move().enabled());
    gm().reviveChances = 1000;  // traffic must not end a test that is about something else
  }

  void frames(int n) {
    for (int i = 0; i < n; ++i) app->step(kFrame);
  }
  // Real time in whole frames.
  void seconds(float s) { frames(static_cast<int>(s / kFrame + 0.5f)); }

  LocalVideoService& videos() { return *app->world.service<LocalVideoService>(); }
  // A video that is showing, watched to its end and the frame after, which brings the reward.
  void watchToTheEnd() { seconds(videos().videoSeconds + 0.1f); }
  // Frames until `flag` clears (a reward was served), at most a video and a second.
  void untilServed(const bool& flag) {
    for (int i = 0; flag && i < static_cast<int>((videos().videoSeconds + 1.0f) / kFrame); ++i) frames(1);
  }

  GameManagerGP& gm() { return *GameManagerGP::instance; }
  PlayerMove& move() { return *gm().mainplayer->get<PlayerMove>(); }
  PlayerWheelRotation& wheels() { return *gm().Player_car->getInChildren<PlayerWheelRotation>(true); }
  Transform& player() { return gm().mainplayer->transform(); }
  bool shown(const ObjRef& o) { return o && o->activeInScene(); }
  int coins() { return app->prefs->getInt("coins", 0); }
  const std::vector<std::string>& events() { return app->events.events; }
  int count(const std::string& event) {
    int n = 0;
    for (const auto& e : events()) n += e == event;
    return n;
  }

  std::unique_ptr<App> app;
};

}  // namespace rf::test
