/*
 * Builds the world's services, runs them frame by frame and saves the preferences at the end. The
 * world is handed pointers to members of App, so lookups are good only while the App lives.
 */
#include "app/App.hpp"

#include <spdlog/spdlog.h>

#include "engine/core/StaticState.hpp"

namespace rf {

App::App(uint64_t seed, std::unique_ptr<PrefStore> prefStore, std::unique_ptr<Platform> devicePlatform,
         Config configuration)
    : world(seed),
      physics(world),
      ui(world),
      audio(world),
      config(std::move(configuration)),
      prefs(std::move(prefStore)),
      platform(std::move(devicePlatform)) {
  // Cross-scene statics belong to a run, not to the process (tests make many apps).
  StaticState::resetAll();
  world.provide<App>(this);
  world.provide<PrefStore>(prefs.get());
  world.provide<Platform>(platform.get());
  world.provide<Config>(&config);
  world.provide<RenderSettings>(&render);
  world.provide<PhysicsWorld>(&physics);
  world.provide<UiSystem>(&ui);
  world.provide<SpriteSet>(&sprites);
  world.provide<AudioSystem>(&audio);
  world.provide<AdSimulation>(&ads);
  world.provide<EventLog>(&events);
  diagnostics.echo = [](const std::string& line) { spdlog::info("{}", line); };
  world.provide<DiagnosticLog>(&diagnostics);
  // Comes last, so the game can look up the services while it registers.
  registerGame(world, hooks);
}

void App::setPlatform(std::unique_ptr<Platform> devicePlatform) {
  platform = std::move(devicePlatform);
  // The service entry must follow the swap, or it would still point to the replaced platform.
  world.provide<Platform>(platform.get());
}

// Commits what was set after the last step(), for which no further frame would come.
App::~App() { prefs->commit(); }

void App::step(float seconds) {
  world.frame(seconds);
  prefs->commit();
  platform->advanceClock(seconds);
}

}  // namespace rf
