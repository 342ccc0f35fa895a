/*
 * Compares the notice with the store's state every frame and switches it only on a change; without
 * a store it is hidden.
 */
#include "game/state/SaveNotice.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/World.hpp"
#include "engine/prefs/PrefStore.hpp"

namespace rf {

void SaveNotice::onFrameStep() {
  const PrefStore* prefs = world().service<PrefStore>();
  const bool failing = prefs && prefs->savingFails();
  if (notice && notice->activeSelf() != failing) notice->setActive(failing);
}

}  // namespace rf
