#pragma once
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "engine/automation/ScriptRunner.hpp"
#include "engine/automation/Services.hpp"
#include "engine/core/Behaviour.hpp"
#include "engine/core/Reflect.hpp"
#include "engine/core/StaticState.hpp"
#include "engine/core/World.hpp"
#include "engine/platform/Platform.hpp"
#include "engine/prefs/PrefStore.hpp"
#include "engine/ui/Ui.hpp"
#include "tests/support/TempDir.hpp"

namespace rf::test {

// Cross-scene statics of the test game. The registry outlives the tests.
inline int gLevel = 0;
inline float gCount = 0.0f;
inline bool gRequested = false;

inline void registerStatics() {
  StaticState::add("Garage.level", gLevel);
  StaticState::add("Garage.count", gCount);
  StaticState::add("Garage.requested", gRequested);
}

// A scene behaviour with one field of every kind, a handler and a command handler.
class Gauge : public Behaviour {
 public:
  RF_TYPE_NAME(Gauge)
  int laps = 3;
  float speed = 0.1f;
  bool armed = false;
  std::string label = "ready";
  Vec3 offset{1.5f, 0.0f, -2.0f};
  std::vector<int> prices{100, 250};
  std::vector<float> rates{0.5f};
  ObjRef panel;
  Ref<Text> caption;
  std::vector<ObjRef> markers;
  std::vector<std::string> words;  // command words received, in order
  int started = 0;

  void onStarted() override { ++started; }
  void reflect(FieldVisitor& v) override {
    v.field("laps", laps);
    v.field("speed", speed);
    v.field("armed", armed);
    v.field("label", label);
    v.field("offset", offset);
    v.field("prices", prices);
    v.field("rates", rates);
    reflectRef(v, "panel", panel);
    reflectRef(v, "caption", caption);
    reflectRefs(v, "markers", markers);
  }
  void onCreated() override {
    exposeInt("addLaps", [this](int n) { laps += n; });
    expose("arm", [this] { armed = true; });
    exposeCommand(
        "Gauge_Buttons", [this](const std::string& w) { words.push_back(w); },
        [](std::string_view w) { return w == "start" || w == "home"; });
  }
};

// A behaviour with nothing to show: left out of the dump.
class Quiet : public Behaviour {
 public:
  RF_TYPE_NAME(Quiet)
};

// Two command handlers: `button` cannot tell which one a word is for.
class Twin : public Behaviour {
 public:
  RF_TYPE_NAME(Twin)
  void onCreated() override {
    exposeCommand("Left_Buttons", [](const std::string&) {});
    exposeCommand("Right_Buttons", [](const std::string&) {});
  }
};

inline void buildGarage(World& w) {
  GameObject& root = w.create("Manager");
  Gauge& g = root.add<Gauge>();
  root.add<Quiet>();
  GameObject& panel = w.create("Panel");
  panel.add<RectTransform>();
  panel.setActive(false);
  GameObject& caption = w.create("Caption");
  caption.add<RectTransform>();
  Text& text = caption.add<Text>();
  text.text = "3 laps";
  GameObject& marker = w.create("Marker");
  marker.transform().setPosition({0.0f, 0.0f, 3000.0f});
  g.panel.reset(&panel);
  g.caption.reset(&text);
  g.markers = {ObjRef(marker), ObjRef()};
  w.create("Twins").add<Twin>();
}

// A world with the services a run provides, a garage scene and an empty one.
struct AutomationWorld {
  std::unique_ptr<PrefStore> prefs = makeMemoryPrefStore();
  HeadlessPlatform platform;
  AdSimulation ads;
  EventLog events;
  DiagnosticLog log;
  World world{7};

  AutomationWorld() {
    StaticState::resetAll();
    registerStatics();
    world.provide<PrefStore>(prefs.get());
    world.provide<Platform>(&platform);
    world.provide<AdSimulation>(&ads);
    world.provide<EventLog>(&events);
    world.provide<DiagnosticLog>(&log);
    world.addScene("Garage", buildGarage);
    world.addScene("Empty", [](World&) {});
  }
  void step(float seconds) {
    world.frame(seconds);
    prefs->commit();
    platform.advanceClock(seconds);
  }
  ScriptRunner runner() {
    return ScriptRunner(world, [this](float s) { step(s); });
  }
  Gauge* gauge() { return world.findObjectOfType<Gauge>(); }
};

// Parses and runs a script text; returns "" or the error line.
inline std::string runScript(AutomationWorld& aw, const std::string& text, std::ostream* notes = nullptr) {
  Script script;
  std::string error;
  if (!parseScript(text, "t.rfs", 1.0f / 60.0f, script, error)) return error;
  ScriptRunner runner = aw.runner();
  std::ostringstream quiet;
  runner.notes = notes ? notes : &quiet;
  const ScriptRunner::Result r = runner.run(script);
  return r.ok ? "" : r.error;
}

}  // namespace rf::test
