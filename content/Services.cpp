/*
 * Builds one object that holds both service components, then marks it to stay when scenes are
 * loaded.
 */
#include "content/Services.hpp"

#include "engine/core/World.hpp"
#include "game/services/AdController.hpp"
#include "game/services/AnalyticsBootstrap.hpp"

namespace rf {

void addPersistentServices(World& w) {
  GameObject& services = w.create("Services");
  services.add<AdController>();
  services.add<AnalyticsBootstrap>();
  w.surviveSceneLoads(services);
}

}  // namespace rf
