#pragma once
#include <functional>

#include "engine/automation/DumpJson.hpp"
#include "engine/automation/Script.hpp"

namespace rf {

class App;

// Registers the game with a fresh application: its scenes in build order
// (World::addScene), its cross-scene statics, the objects that survive scene
// loads, and the hooks below. Called once by App's constructor, before any
// scene is loaded. The game's content library defines it.
// The world's services then include PrefStore, Platform, Config, RenderSettings,
// App, and the run's EventLog (analytics events sent) and DiagnosticLog (the
// game's log lines), both read by the state dump. The game adds its own services.
void registerGame(App& app);

// What the game adds to the shells and the automation interface. Empty hooks
// mean the game does not offer that yet.
struct GameHooks {
  // Starts the built-in driver, which presses the same buttons a player does.
  std::function<void(App&)> autopilot;
  // Adds the game's own sections ("player", "traffic", "counts") to every state dump.
  DumpSections dumpSections;
  // Tells the game's rewarded-video service how the next videos end (a script's `ad`).
  std::function<void(AdOutcome)> scriptAd;
};

}  // namespace rf
