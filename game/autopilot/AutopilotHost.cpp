#include "game/autopilot/AutopilotHost.hpp"

#include "engine/core/World.hpp"

namespace rf {

void AutopilotHost::onAttach() {
  world_ = &world();
  world_->addSubsystem(*pilot_);
}

void AutopilotHost::onDetach() {
  if (world_) world_->removeSubsystem(*pilot_);
  world_ = nullptr;
}

AutopilotHost::~AutopilotHost() {
  if (world_) world_->removeSubsystem(*pilot_);
}

}  // namespace rf
