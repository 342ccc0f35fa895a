#pragma once
#include <functional>

#include "engine/automation/DumpJson.hpp"

namespace rf {

class World;

// What the game adds to the shells and the automation interface. Empty hooks
// mean the game does not offer that.
struct GameHooks {
  // Starts the built-in driver, which presses the same buttons a player does.
  // It calls endRun with the run's exit code once its plan is over.
  std::function<void(World&, std::function<void(int exitCode)> endRun)> autopilot;
  // Adds the game's own sections to every state dump.
  DumpSections dumpSections;
};

// Registers the game with a fresh world: its scenes in build order
// (World::addScene), its cross-scene statics, the objects that survive scene
// loads, and the hooks above. The application calls it once, before any scene
// is loaded, when the world's services (PrefStore, Platform, Config,
// RenderSettings, PhysicsWorld, UiSystem, AudioSystem and the automation
// stand-ins the state dump reads) are already provided. The game's content
// library defines it; the engine and the shells only call it.
void registerGame(World& world, GameHooks& hooks);

}  // namespace rf
