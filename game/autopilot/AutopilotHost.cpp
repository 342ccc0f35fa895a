/*
 * Ties an Autopilot's place among the world's subsystems to the life of the component that owns
 * it, and builds that pair on an object that outlives scene changes.
 */
#include "game/autopilot/AutopilotHost.hpp"

#include <iostream>

#include "engine/config/Config.hpp"
#include "engine/core/World.hpp"

namespace rf {

void AutopilotHost::onAttach() {
  world_ = &world();
  world_->addSubsystem(*pilot_);
}

void AutopilotHost::onDetach() {
  // Clearing world_ afterwards keeps the destructor from removing the pilot a second time.
  if (world_) world_->removeSubsystem(*pilot_);
  world_ = nullptr;
}

AutopilotHost::~AutopilotHost() {
  // Covers destruction while still attached: the world was given a reference, so the pilot must
  // leave before pilot_ frees it.
  if (world_) world_->removeSubsystem(*pilot_);
}

void installAutopilot(World& world, std::function<void(int)> endRun) {
  const Config* config = world.service<Config>();
  auto pilot = std::make_unique<Autopilot>(
      config ? AutopilotSettings::fromConfig(*config) : AutopilotSettings{},
      [](const RaceSummary& s) { std::cout << s.line() << std::endl; },
      [endRun = std::move(endRun)](int exitCode, const std::string& why) {
        if (!why.empty()) std::cerr << why << std::endl;
        endRun(exitCode);
      });
  GameObject& o = world.create("Autopilot");
  o.add<AutopilotHost>(std::move(pilot));
  world.surviveSceneLoads(o);
}

}  // namespace rf
