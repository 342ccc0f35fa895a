#pragma once
// A small race stand-in for the road, traffic and camera tests: the engine
// parts of an App, a player object with its driving controller, and a race
// manager that never runs its own set-up, so each test sets exactly the race
// state it needs.
#include <gtest/gtest.h>

#include <memory>

#include "app/App.hpp"
#include "engine/physics/Physics.hpp"
#include "game/player/MyPlayerScript.hpp"
#include "game/player/PlayerMove.hpp"
#include "game/race/GameManagerGP.hpp"

namespace rf::test {

class RoadFixture : public ::testing::Test {
 protected:
  static constexpr float kFrame = 1.0f / 60.0f;

  explicit RoadFixture(uint64_t seed = 7)
      : app_(std::make_unique<App>(seed, makeMemoryPrefStore(), std::make_unique<HeadlessPlatform>(),
                                   Config())),
        world(app_->world) {
    world.build([&] {
      GameObject& m = world.create("GameManagerGP");
      gm = &m.add<GameManagerGP>();
      gm->setEnabled(false);  // the test is the race manager
      player = &world.create("Player");
      player->setTag("Player");
      player->add<RigidBody>();
      Collider& body = player->add<Collider>();
      body.size = {2.0f, 1.5f, 4.4f};
      body.center = {0, 0.75f, 0};
      move = &player->add<PlayerMove>();
      GameObject& car = world.create("PlayerCar", player);
      car.setTag("Player");
      world.create("CarBody", &car);
      script = &car.add<MyPlayerScript>();
      gm->mainplayer = ObjRef(player);
      gm->Player_car = ObjRef(car);
    });
    GameManagerGP::instance = Ref<GameManagerGP>(gm);
    GameManagerGP::gamestarted = true;
  }

  void step(int frames = 1, float seconds = kFrame) {
    for (int i = 0; i < frames; ++i) app_->step(seconds);
  }
  // Runs `seconds` of game time in whole frames.
  void run(float seconds) { step(static_cast<int>(seconds / kFrame + 0.5f)); }
  void placePlayer(float z, float x = 2.5f) { player->transform().setPosition({x, 0, z}); }
  HeadlessPlatform& platform() { return static_cast<HeadlessPlatform&>(*app_->platform); }
  App& app() { return *app_; }

  std::unique_ptr<App> app_;
  World& world;
  GameManagerGP* gm = nullptr;
  GameObject* player = nullptr;
  PlayerMove* move = nullptr;
  MyPlayerScript* script = nullptr;
};

}  // namespace rf::test
