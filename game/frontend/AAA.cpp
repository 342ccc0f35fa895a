/*
 * Waits by invoking Up under its exposed name; both strings must match.
 */
#include "game/frontend/AAA.hpp"

#include "engine/core/World.hpp"

namespace rf {

AAA::AAA() {
  expose("Up", [this] { Up(); });
}

void AAA::onStarted() { invoke("Up", 3.0f); }

void AAA::Up() { world().loadScene(1); }

}  // namespace rf
