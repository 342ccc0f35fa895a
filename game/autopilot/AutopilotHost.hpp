#pragma once
#include <memory>

#include "engine/core/Component.hpp"
#include "game/autopilot/Autopilot.hpp"

namespace rf {

// Keeps an autopilot in a world for as long as its object lives: put it on an
// object that survives scene loads and the driver plays race after race.
class AutopilotHost : public Component {
 public:
  std::string_view typeName() const override { return "AutopilotHost"; }
  explicit AutopilotHost(std::unique_ptr<Autopilot> pilot) : pilot_(std::move(pilot)) {}
  ~AutopilotHost() override;
  void onAttach() override;
  void onDetach() override;
  Autopilot& pilot() { return *pilot_; }

 private:
  std::unique_ptr<Autopilot> pilot_;
  World* world_ = nullptr;
};

// Lets the built-in driver play in `world`: it reports each race on stdout as
// one line and asks the platform to quit when its last race is over. Reads its
// choices from the world's Config.
void installAutopilot(World& world, std::function<void(int exitCode)> endRun);

}  // namespace rf
