#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "engine/automation/DumpJson.hpp"
#include "engine/automation/Script.hpp"

namespace rf {

class GameObject;
class World;

// What the game adds to the shells and the automation interface. Empty hooks
// mean the game does not offer that.
struct GameHooks {
  // Starts the built-in driver, which presses the same buttons a player does.
  // It calls endRun with the run's exit code once its plan is over.
  std::function<void(World&, std::function<void(int exitCode)> endRun)> autopilot;
  // Adds the game's own sections to every state dump.
  DumpSections dumpSections;
  // Tells the game's rewarded-video service how the next videos end (a script's `ad`).
  std::function<void(AdOutcome)> scriptAd;
  // Replays: the scene whose stretches of play are recorded, the version of the
  // rules they were recorded with (a replay of other rules is refused), what a
  // kept replay is labelled with, the object an orbiting replay camera circles,
  // and the builder of the replay controls, which wires each button to a command
  // word ("pause", "speed0.5", "speed1", "speed2", "speed4", "camera", "back").
  std::string replayScene;
  uint32_t replayVersion = 0;
  std::function<std::map<std::string, std::string>(World&)> replayInfo;
  std::function<GameObject*(World&)> replayFocus;
  std::function<GameObject&(World&, std::function<void(std::string_view)>)> replayControls;
};

// Registers the game with a fresh world: its scenes in build order
// (World::addScene), its cross-scene statics, the objects that survive scene
// loads, and the hooks above. The application calls it once, before any scene
// is loaded, when the world's services (PrefStore, Platform, Config,
// RenderSettings, PhysicsWorld, UiSystem, AudioSystem, EventStore,
// DataDirectory and the run's logs the state dump reads) are already provided. The game's content
// library defines it; the engine and the shells only call it.
void registerGame(World& world, GameHooks& hooks);

}  // namespace rf
