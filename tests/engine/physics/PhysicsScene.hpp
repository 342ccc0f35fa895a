#pragma once
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Behaviour.hpp"
#include "engine/core/World.hpp"
#include "engine/physics/Physics.hpp"

namespace rf::test {

using Log = std::vector<std::string>;

// Writes "<own object>.<hook>(<other collider's object>)" for every contact callback.
class Recorder : public Behaviour {
 public:
  Recorder(Log& log) : log_(log) {}
  // Runs after the entry is written; may reshape the scene.
  std::function<void(Recorder&, const std::string& hook, Collider& other)> react;

  void onTriggerBegin(Collider& other) override { note("begin", other); }
  void onTriggerContinue(Collider& other) override { note("continue", other); }
  void onTriggerEnd(Collider& other) override { note("end", other); }
  void onCollisionBegin(Collider& other) override { note("collide", other); }

 private:
  void note(const std::string& hook, Collider& other) {
    log_.push_back(gameObject().name() + "." + hook + "(" + other.gameObject().name() + ")");
    if (react) react(*this, hook, other);
  }
  Log& log_;
};

// A headless world with physics and helpers to build boxes in code.
class PhysicsScene : public ::testing::Test {
 protected:
  // An object with a box collider and a recorder.
  GameObject& box(const std::string& name, Vec3 position, bool trigger = false, GameObject* parent = nullptr,
                  Vec3 size = Vec3(1.0f)) {
    GameObject& o = world.create(name, parent);
    o.transform().setLocalPosition(position);
    Collider& c = o.add<Collider>();
    c.isTrigger = trigger;
    c.size = size;
    o.add<Recorder>(log);
    return o;
  }
  // An object that holds a rigid body (and a recorder) but no collider of its own.
  GameObject& bodyObject(const std::string& name, Vec3 position) {
    GameObject& o = world.create(name);
    o.transform().setLocalPosition(position);
    o.add<RigidBody>();
    o.add<Recorder>(log);
    return o;
  }
  GameObject& movingBox(const std::string& name, Vec3 position, bool trigger = false) {
    GameObject& o = box(name, position, trigger);
    o.add<RigidBody>();
    return o;
  }
  // One frame of exactly one physics step; returns the callbacks it made.
  Log step() {
    log.clear();
    world.frame(Time::kPhysicsStep);
    return log;
  }

  Log log;  // first: recorders point at it until the world is gone
  World world;
  PhysicsWorld physics{world};
};

}  // namespace rf::test
