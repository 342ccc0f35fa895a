// A key rebound on the controls page steers the car in a real race, and still
// does after a restart of the game.
#include <SDL2/SDL.h>

#include "app/desktop/Rebinding.hpp"
#include "tests/game/race/RaceFixture.hpp"

namespace rf::test {
namespace {

class RebindDrives : public RaceFixture {
 protected:
  void SetUp() override {
    startRace(keys::FreeMode, 0);
    startDriving();
  }
  // The window's input as a launch sets it up.
  void launch() {
    InputBindings bindings = loadBindings(app->config);
    InputBindings configured = bindings;
    ControlRebinder::applyStored(bindings, *app->prefs);
    router = std::make_unique<InputRouter>(app->ui, std::move(bindings));
    rebinder = std::make_unique<ControlRebinder>(std::move(configured), router->bindings(), *app->prefs);
    router->setInterceptor([this](const InputRouter::Control& c) { return rebinder->capture(c); });
  }
  // Holds a key for a few frames: how far the car went sideways.
  float steerWith(SDL_Keycode key) {
    const float x = player().position().x;
    router->controlDown({InputRouter::Source::Key, key, 0});
    frames(10);
    router->controlUp({InputRouter::Source::Key, key, 0});
    frames(1);
    return player().position().x - x;
  }

  std::unique_ptr<InputRouter> router;
  std::unique_ptr<ControlRebinder> rebinder;
};

TEST_F(RebindDrives, TheNewKeySteersAndTheOldOneNoLonger) {
  launch();
  EXPECT_GT(steerWith(SDLK_RIGHT), 0.1f) << "the built-in key first";
  rebinder->beginRebind("RightButton");
  router->controlDown({InputRouter::Source::Key, SDLK_l, 0});
  router->controlUp({InputRouter::Source::Key, SDLK_l, 0});
  EXPECT_GT(steerWith(SDLK_l), 0.1f);
  EXPECT_NEAR(steerWith(SDLK_RIGHT), 0.0f, 1e-4f);
  // The next launch reads the change back from the store.
  launch();
  EXPECT_GT(steerWith(SDLK_l), 0.1f);
  EXPECT_NEAR(steerWith(SDLK_RIGHT), 0.0f, 1e-4f);
}

}  // namespace
}  // namespace rf::test
