#include "content/services/GameServices.hpp"

#include <filesystem>

#include "app/App.hpp"
#include "content/services/PromoSound.hpp"
#include "engine/core/GameObject.hpp"
#include "game/services/AdController.hpp"
#include "game/services/AnalyticsBootstrap.hpp"
#include "game/services/local/LocalAnalytics.hpp"
#include "game/services/local/LocalConsent.hpp"
#include "game/services/local/LocalVideoService.hpp"

namespace rf {

namespace {

LocalVideoService::Viewer viewerFor(AdOutcome outcome) {
  switch (outcome) {
    case AdOutcome::Earned:
      return LocalVideoService::Viewer::WatchesToTheEnd;
    case AdOutcome::Closed:
      return LocalVideoService::Viewer::ClosesAtOnce;
    case AdOutcome::Unavailable:
      break;
  }
  return LocalVideoService::Viewer::NoFill;
}

}  // namespace

void addPersistentServices(App& app) {
  World& w = app.world;
  GameObject& services = w.create("Services");
  // The local services first: the controllers find them when they start.
  auto& videos = services.add<LocalVideoService>();
  videos.soundtrack = makePromoSoundtrack();
  w.provide<VideoAdService>(&videos);
  w.provide<LocalVideoService>(&videos);
  w.provide<AnalyticsService>(&services.add<LocalAnalytics>());
  auto& consent = services.add<LocalConsent>();
  consent.storagePath = [&app]() -> std::string {
    return app.dataDir.empty() ? "" : (std::filesystem::path(app.dataDir) / "consent.txt").string();
  };
  w.provide<ConsentService>(&consent);
  services.add<AdController>();
  services.add<AnalyticsBootstrap>();
  w.surviveSceneLoads(services);
  app.hooks.scriptAd = [&w](AdOutcome outcome) {
    if (auto* local = w.service<LocalVideoService>()) local->script(viewerFor(outcome));
  };
}

}  // namespace rf
