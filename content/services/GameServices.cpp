/*
 * Sets up the advertising, analytics and consent services on one object that stays through scene
 * loads. The local implementations are registered with the world under their service types, and
 * the controllers that use them are added afterwards. A hook lets a script decide how an ad ends.
 */
#include "content/services/GameServices.hpp"

#include <filesystem>

#include "content/services/PromoSound.hpp"
#include "engine/automation/GameRegistry.hpp"
#include "engine/automation/Services.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/World.hpp"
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
  // Unavailable ends up here, and so would a value outside the enum, so an unknown outcome counts
  // as no ad to show.
  return LocalVideoService::Viewer::NoFill;
}

}  // namespace

void addPersistentServices(World& w, GameHooks& hooks) {
  GameObject& services = w.create("Services");
  // The local services first: the controllers find them when they start.
  auto& videos = services.add<LocalVideoService>();
  videos.soundtrack = makePromoSoundtrack();
  w.provide<VideoAdService>(&videos);
  // The same object is registered a second time under its concrete type, because the script hook
  // below needs script() and looks it up that way.
  w.provide<LocalVideoService>(&videos);
  w.provide<AnalyticsService>(&services.add<LocalAnalytics>());
  auto& consent = services.add<LocalConsent>();
  // The path is worked out at each call, so the data directory may be provided after this setup.
  // Without a directory the result is empty; joining an empty path would give a bare "consent.txt"
  // in the working directory.
  consent.storagePath = [&w]() -> std::string {
    const DataDirectory* dir = w.service<DataDirectory>();
    return !dir || dir->path.empty() ? "" : (std::filesystem::path(dir->path) / "consent.txt").string();
  };
  w.provide<ConsentService>(&consent);
  services.add<AdController>();
  services.add<AnalyticsBootstrap>();
  // The world holds plain pointers to these components, so their object has to stay alive when a
  // scene is replaced.
  w.surviveSceneLoads(services);
  hooks.scriptAd = [&w](AdOutcome outcome) {
    if (auto* local = w.service<LocalVideoService>()) local->script(viewerFor(outcome));
  };
}

}  // namespace rf
