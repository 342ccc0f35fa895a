#pragma once
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "engine/audio/Audio.hpp"
#include "engine/automation/Services.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/StaticState.hpp"
#include "engine/core/World.hpp"
#include "engine/physics/Physics.hpp"
#include "engine/prefs/PrefStore.hpp"
#include "engine/ui/UiSystem.hpp"
#include "game/player/MyPlayerScript.hpp"
#include "game/player/PlayerMove.hpp"
#include "game/player/PlayerWheelRotation.hpp"
#include "game/race/GameManagerGP.hpp"

namespace rf::test {

// The race manager with a way to stand in for handlers other parts of the race own.
class TestManager : public GameManagerGP {
 public:
  void replaceHandler(std::string name, std::function<void()> fn) { expose(std::move(name), std::move(fn)); }
};

// A live race in miniature, laid out like the race scene: a manager (left
// disabled, so its own race setup never runs), the player object with its rigid
// body and driving controller, and a car model under it with a solid box, the
// car's trigger handler and its wheel behaviour. The body (child 0) has the
// five effect children the car's behaviours switch. The HUD holds the fuel
// gauge and the magnet and nitro bars; the sounds have clips so plays show.
class CarFixture : public ::testing::Test {
 protected:
  CarFixture() {
    StaticState::resetAll();
    world.provide<PrefStore>(prefs.get());
    world.provide<DiagnosticLog>(&log);
    world.build([&] { buildScene(); });
    GameManagerGP::instance = gm;
    GameManagerGP::gamestarted = true;
  }
  ~CarFixture() override { StaticState::resetAll(); }

  void frame(float dt = Time::kPhysicsStep) { world.frame(dt); }
  void frames(int n, float dt = Time::kPhysicsStep) {
    for (int i = 0; i < n; ++i) frame(dt);
  }
  // Puts an object where the car is and runs one physics step, so the car touches it.
  void touch(GameObject& o) {
    o.transform().setPosition(car->transform().position());
    frame();
  }
  void leave(GameObject& o) {
    o.transform().setPosition(car->transform().position() + Vec3(0.0f, 0.0f, 40.0f));
    frame();
  }
  GameObject& taggedTrigger(const std::string& tag, Vec3 at = Vec3(0.0f, 0.0f, 40.0f)) {
    GameObject& o = world.create(tag + "Volume");
    o.setTag(tag);
    o.transform().setPosition(at);
    o.add<Collider>().isTrigger = true;
    return o;
  }
  GameObject& container(const std::string& tag) {
    GameObject& o = world.create(tag, hud);
    o.setTag(tag);
    o.add<RectTransform>();
    return o;
  }
  GameObject* effect(size_t index) const { return car->child(0)->child(index); }

  std::unique_ptr<PrefStore> prefs = makeMemoryPrefStore();
  DiagnosticLog log;
  World world;
  PhysicsWorld physics{world};
  UiSystem ui{world};
  AudioSystem audio{world};

  TestManager* gm = nullptr;
  GameObject* player = nullptr;
  PlayerMove* move = nullptr;
  GameObject* car = nullptr;
  MyPlayerScript* script = nullptr;
  PlayerWheelRotation* wheels = nullptr;
  GameObject* hud = nullptr;

 private:
  AudioSource& sound(GameObject& parent, const char* name) {
    auto clip = std::make_shared<AudioClip>();
    clip->name = name;
    clip->samples.assign(44100 * 5, 0.0f);  // long enough to still play when checked
    GameObject& o = world.create(name, &parent);
    AudioSource& s = o.add<AudioSource>();
    s.clip = clip;
    return s;
  }
  Image& bar(const char* name, ObjRef& barObject) {
    GameObject& o = world.create(name, hud);
    o.add<RectTransform>();
    Image& fill = world.create("Fill", &o).add<Image>();
    o.setActive(false);
    barObject = &o;
    return fill;
  }
  void buildScene() {
    gm = &world.create("GameManager").add<TestManager>();
    gm->setEnabled(false);
    player = &world.create("Player");
    player->add<RigidBody>();
    move = &player->add<PlayerMove>();
    move->maxBoostTime = 5.0f;
    gm->mainplayer = player;

    car = &world.create("Car", player);
    car->setTag("Player");
    Collider& box = car->add<Collider>();
    box.size = {2.0f, 1.4f, 4.0f};
    box.center = {0.0f, 0.75f, 0.0f};
    GameObject& body = world.create("Body", car);
    for (int i = 0; i < 5; ++i) world.create("Effect" + std::to_string(i), &body).setActive(false);
    script = &car->add<MyPlayerScript>();
    wheels = &car->add<PlayerWheelRotation>();
    gm->Player_car = car;

    GameObject& sounds = world.create("Sounds");
    script->coin_source = sound(sounds, "coin");
    script->fuel_source = sound(sounds, "fuel");
    script->magnet_source = sound(sounds, "magnet");
    script->Nos_source = sound(sounds, "nos");
    script->nearmiss_source = sound(sounds, "nearmiss");

    hud = &world.create("Hud");
    hud->add<Canvas>();
    hud->add<RectTransform>();
    gm->fuelslider = &world.create("FuelGauge", hud).add<Image>();
    gm->magnetbarstatus = bar("MagnetBar", gm->MagnetBar);
    gm->Nosbarstatus = bar("NosBar", gm->NosBar);
    move->closeCallsText = &world.create("CloseCalls", hud).add<Text>();
  }
};

// Live objects with this name.
inline int countNamed(const World& world, const std::string& name) {
  int n = 0;
  for (const auto& o : world.objects())
    if (!o->isDestroyed() && o->name() == name) ++n;
  return n;
}

}  // namespace rf::test
