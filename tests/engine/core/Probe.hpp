#pragma once
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Behaviour.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/World.hpp"

namespace rf::test {

using Log = std::vector<std::string>;

// Records every hook it receives as "<name>.<hook>" into a shared log. Each hook
// can also run an action, so a test can act from inside the frame.
class Probe : public Behaviour {
 public:
  Probe(Log& log, std::string name) : log_(log), name_(std::move(name)) {}

  int value = 0;  // set by builders; onCreated records what it saw
  int seenInCreated = -1;
  std::function<void(Probe&)> onCreatedDo, onEnabledDo, onStartedDo, onFrameDo, onPhysicsDo, onAfterDo,
      onDisabledDo, onDestroyedDo;

  void onCreated() override { seenInCreated = value, hook("created", onCreatedDo); }
  void onEnabled() override { hook("enabled", onEnabledDo); }
  void onStarted() override { hook("started", onStartedDo); }
  void onFrameStep() override { hook("frame", onFrameDo); }
  void onPhysicsStep() override { hook("physics", onPhysicsDo); }
  void onAfterUpdate() override { hook("after", onAfterDo); }
  void onDisabled() override { hook("disabled", onDisabledDo); }
  void onDestroyed() override { hook("destroyed", onDestroyedDo); }

  using Behaviour::expose;
  void record(const std::string& what) { log_.push_back(name_ + "." + what); }

 private:
  void hook(const char* what, const std::function<void(Probe&)>& action) {
    record(what);
    if (action) action(*this);
  }
  Log& log_;
  std::string name_;
};

// Only the entries of the log that mention `hook` (".frame", ".physics" ...).
inline Log only(const Log& log, const std::string& hook) {
  Log out;
  for (const auto& e : log)
    if (e.size() >= hook.size() && e.compare(e.size() - hook.size(), hook.size(), hook) == 0)
      out.push_back(e);
  return out;
}

inline Log without(const Log& log, const std::string& hook) {
  Log out;
  for (const auto& e : log)
    if (e.find(hook) == std::string::npos) out.push_back(e);
  return out;
}

inline int count(const Log& log, const std::string& entry) {
  int n = 0;
  for (const auto& e : log) n += e == entry;
  return n;
}

constexpr float kFrame = 1.0f / 60.0f;

// A world with a log and helpers to add probes and run frames.
class WorldTest : public ::testing::Test {
 protected:
  Probe& probe(const std::string& name, GameObject* parent = nullptr) {
    return world.create(name, parent).add<Probe>(log, name);
  }
  Probe& probeOn(GameObject& object, const std::string& name) { return object.add<Probe>(log, name); }
  void frames(int n, float seconds = kFrame) {
    for (int i = 0; i < n; ++i) world.frame(seconds);
  }

  Log log;
  int destroyed = 0;  // counts torn-down sequence frames; outlives the world
  World world{7};
};

}  // namespace rf::test
