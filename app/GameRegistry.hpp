#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "engine/automation/DumpJson.hpp"

namespace rf {

class App;
class GameObject;
class World;

// Registers the game with a fresh application: its scenes in build order
// (World::addScene), its cross-scene statics, the objects that survive scene
// loads, and the hooks below. Called once by App's constructor, before any
// scene is loaded. The game's content library defines it.
// The world's services then include PrefStore, Platform, Config, RenderSettings,
// App, and the run's AdSimulation (what rewarded videos do), EventLog (analytics
// events sent) and DiagnosticLog (the game's log lines), all read by the state dump.
void registerGame(App& app);

// What the game adds to the shells and the automation interface. Empty hooks
// mean the game does not offer that yet.
struct GameHooks {
  // Starts the built-in driver, which presses the same buttons a player does.
  std::function<void(App&)> autopilot;
  // Adds the game's own sections ("player", "traffic", "counts") to every state dump.
  DumpSections dumpSections;
  // Replays: the scene whose stretches of play are recorded, the version of the
  // rules they were recorded with (a replay of other rules is refused), what
  // a kept replay is labelled with, the object an orbiting replay camera circles
  // and the builder of the replay controls (it wires each button to a command word:
  // "pause", "speed0.5", "speed1", "speed2", "speed4", "camera", "back").
  std::string replayScene;
  uint32_t replayVersion = 0;
  std::function<std::map<std::string, std::string>(App&)> replayInfo;
  std::function<GameObject*(World&)> replayFocus;
  std::function<GameObject&(World&, std::function<void(std::string_view)>)> replayControls;
};

}  // namespace rf
