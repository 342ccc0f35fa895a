#pragma once
// A real application running the race scene "GPC" headless, for the race,
// player and state tests.
#include <string>

#include "game/frontend/Mainmenu.hpp"
#include "game/player/PlayerMove.hpp"
#include "game/player/PlayerWheelRotation.hpp"
#include "game/race/GameManagerGP.hpp"
#include "game/race/Nib_Timer.hpp"
#include "game/state/PrefKeys.hpp"
#include "tests/support/AppFixture.hpp"

namespace rf::test {

class RaceFixture : public AppFixture {
 protected:
  void makeApp() { AppFixture::makeApp(3); }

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

  // A video that is showing, watched to its end and the frame after, which brings the reward.
  void watchToTheEnd() { seconds(videos().videoSeconds + 0.1f); }

  GameManagerGP& gm() { return *GameManagerGP::instance; }
  PlayerMove& move() { return *gm().mainplayer->get<PlayerMove>(); }
  PlayerWheelRotation& wheels() { return *gm().Player_car->getInChildren<PlayerWheelRotation>(true); }
  Transform& player() { return gm().mainplayer->transform(); }
  int coins() { return app->prefs->getInt("coins", 0); }
};

}  // namespace rf::test
