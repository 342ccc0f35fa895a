#include "game/frontend/Volumecontroller.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/StaticState.hpp"
#include "game/state/FirstRunVolumes.hpp"

namespace rf {

Ref<Volumecontroller> Volumecontroller::instance;

namespace {

const bool registered = [] {
  StaticState::addReset([] { Volumecontroller::instance = nullptr; });
  return true;
}();

}  // namespace

void Volumecontroller::onStarted() {
  instance = this;
  setagain();
}

void Volumecontroller::setagain() { applyStoredVolumes(world()); }

}  // namespace rf
