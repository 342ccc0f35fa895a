#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "engine/audio/Audio.hpp"
#include "engine/config/Config.hpp"
#include "engine/core/World.hpp"
#include "engine/physics/Physics.hpp"
#include "engine/platform/Platform.hpp"
#include "engine/prefs/PrefStore.hpp"
#include "engine/render/RenderModel.hpp"
#include "engine/ui/UiSystem.hpp"

namespace rf {

// One run of the application: the world and the engine parts around it. The
// headless and the desktop shells both drive it with step(); tests make one per case.
class App {
 public:
  App(uint64_t seed, std::unique_ptr<PrefStore> prefs, std::unique_ptr<Platform> platform, Config config);
  ~App();

  // One frame of `seconds` real time, then the end-of-frame commit of the preferences.
  void step(float seconds);

  World world;
  PhysicsWorld physics;
  UiSystem ui;
  AudioSystem audio;
  RenderSettings render;
  Config config;
  std::unique_ptr<PrefStore> prefs;
  std::unique_ptr<Platform> platform;
};

}  // namespace rf
