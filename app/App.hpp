#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "engine/audio/Audio.hpp"
#include "engine/automation/GameRegistry.hpp"
#include "engine/automation/Services.hpp"
#include "engine/config/Config.hpp"
#include "engine/core/World.hpp"
#include "engine/physics/Physics.hpp"
#include "engine/platform/Platform.hpp"
#include "engine/prefs/PrefStore.hpp"
#include "engine/scene/RenderModel.hpp"
#include "engine/ui/Sprites.hpp"
#include "engine/ui/UiSystem.hpp"

namespace rf {

// One run of the application: the world and the engine parts around it. The
// headless and the desktop shells both drive it with step(); tests make one per case.
// Every part is a service of the world; the constructor registers the game.
class App {
 public:
  App(uint64_t seed, std::unique_ptr<PrefStore> prefs, std::unique_ptr<Platform> platform, Config config);
  ~App();
  App(const App&) = delete;
  App& operator=(const App&) = delete;

  // One frame of `seconds` real time, then the end-of-frame commit of the
  // preferences, then the device clock moves on by the same time.
  void step(float seconds);
  // The desktop shell swaps in the device's platform when it opens the window.
  void setPlatform(std::unique_ptr<Platform> devicePlatform);

  World world;
  PhysicsWorld physics;
  UiSystem ui;
  SpriteSet sprites;
  AudioSystem audio;
  RenderSettings render;
  Config config;
  std::unique_ptr<PrefStore> prefs;
  std::unique_ptr<Platform> platform;
  // Stand-ins for the services a phone would have; scripts and the dump use them.
  AdSimulation ads;
  EventLog events;
  DiagnosticLog diagnostics;
  GameHooks hooks;
  // What the process exits with when the game ends the run itself (the autopilot).
  int exitCode = 0;
};

}  // namespace rf
