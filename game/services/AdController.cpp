#include "game/services/AdController.hpp"

#include "engine/config/Config.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Reflect.hpp"
#include "engine/core/StaticState.hpp"
#include "engine/core/World.hpp"
#include "game/services/ConsentService.hpp"
#include "game/services/RewardTable.hpp"
#include "game/services/VideoNotice.hpp"

namespace rf {

Ref<AdController> AdController::Instance;

namespace {

const bool registered = [] {
  StaticState::addReset([] { AdController::Instance = nullptr; });
  return true;
}();

}  // namespace

AdController::AdController() {
  expose("ShowRewardedAd", [this] { ShowRewardedAd(); });
  expose("GiveRewardHere", [this] { GiveRewardHere(); });
  expose("RequestAndLoadRewardedAd", [this] { RequestAndLoadRewardedAd(); });
  expose("LoadRewardedInterstitialAd", [this] { LoadRewardedInterstitialAd(); });
}

void AdController::onCreated() { readSettings(); }

void AdController::readSettings() {
  const Config* config = world().service<Config>();
  if (!config) return;
  RewardedId = config->getString("ads.RewardedId", RewardedId);
  RewardedIntId = config->getString("ads.RewardedIntId", RewardedIntId);
  keyword = config->getString("ads.keyword", keyword);
  if (config->has("ads.testDeviceIds")) testDeviceIds = config->getStrings("ads.testDeviceIds");
}

void AdController::onStarted() {
  if (Instance && Instance.get() != this) {
    world().destroy(gameObject());
    return;
  }
  Instance = this;
  world().surviveSceneLoads(gameObject());
  VideoAdService* ads = service();
  if (!ads) return;
  ads->SetPauseGameWhileShowing(true);
  ads->SetRequestConfiguration({testDeviceIds, std::nullopt});
  const Ref<AdController> self(this);
  ads->Initialize([self](const InitializationStatus& status) {
    if (AdController* c = self.get()) c->HandleInitCompleteAction(status);
  });
}

// The service still holds the callbacks of loaded ads; they must not reach a
// controller that is gone.
void AdController::onDestroyed() {
  for (VideoAdPtr* ad : {&rewardedAd, &rewardedInterstitialAd})
    if (*ad) {
      (*ad)->Destroy();
      ad->reset();
    }
}

void AdController::reflect(FieldVisitor& v) {
  bool rewardedReady = rewardedAd && rewardedAd->CanShowAd();
  bool interstitialReady = rewardedInterstitialAd && rewardedInterstitialAd->CanShowAd();
  v.field("rewardedAd", rewardedReady);
  v.field("rewardedInterstitialAd", interstitialReady);
}

VideoAdService* AdController::service() const { return world().service<VideoAdService>(); }

// The status is not examined: loads fail on their own if the service is not up.
// Both loads start at the next frame, on the main thread.
void AdController::HandleInitCompleteAction(const InitializationStatus&) {
  invoke("RequestAndLoadRewardedAd", 0.0f, true);
  invoke("LoadRewardedInterstitialAd", 0.0f, true);
}

void AdController::RequestAndLoadRewardedAd() { load(AdFormat::Rewarded); }
void AdController::LoadRewardedInterstitialAd() { load(AdFormat::RewardedInterstitial); }

// A failed load is not retried: that format stays empty until a shown ad
// triggers the next load.
void AdController::load(AdFormat format) {
  VideoAdPtr& slot = format == AdFormat::Rewarded ? rewardedAd : rewardedInterstitialAd;
  if (slot) {
    slot->Destroy();
    slot.reset();
  }
  VideoAdService* ads = service();
  if (!ads) return;
  const std::string& unit = format == AdFormat::Rewarded ? RewardedId : RewardedIntId;
  const Ref<AdController> self(this);
  const ConsentService* consent = world().service<ConsentService>();
  const AdRequest request{{keyword}, consent && consent->PersonalisedAllowed()};
  ads->Load(format, unit, request, [self, format](VideoAdPtr ad, const std::string& error) {
    AdController* c = self.get();
    if (!c || !ad || !error.empty()) return;
    (format == AdFormat::Rewarded ? c->rewardedAd : c->rewardedInterstitialAd) = ad;
    c->RegisterEventHandlers(*ad);
    c->RegisterReloadHandler(*ad);
  });
}

// The per-ad events carry no game work; they are there for a network that reports them.
void AdController::RegisterEventHandlers(VideoAd& ad) {
  ad.OnAdPaid = [] {};
  ad.OnAdImpressionRecorded = [] {};
  ad.OnAdClicked = [] {};
  ad.OnAdFullScreenContentOpened = [] {};
}

// A closed video loads the next one; a rewarded video that failed to show
// does too, a rewarded interstitial does not.
void AdController::RegisterReloadHandler(VideoAd& ad) {
  const Ref<AdController> self(this);
  const bool rewarded = ad.format() == AdFormat::Rewarded;
  const char* reload = rewarded ? "RequestAndLoadRewardedAd" : "LoadRewardedInterstitialAd";
  ad.OnAdFullScreenContentClosed = [self, reload] {
    if (AdController* c = self.get()) c->callHandler(reload);
  };
  ad.OnAdFullScreenContentFailed = [self, reload, rewarded](const std::string&) {
    if (AdController* c = self.get(); c && rewarded) c->callHandler(reload);
  };
}

bool AdController::showIfReady(const VideoAdPtr& ad) {
  if (!ad || !ad->CanShowAd()) return false;
  const Ref<AdController> self(this);
  ad->Show([self] {
    if (AdController* c = self.get()) c->GiveRewardHere();
  });
  return true;
}

void AdController::ShowRewardedAd() {
  if (showIfReady(rewardedAd)) return;
  ShowRewardedInterstitialAd();
}

void AdController::ShowRewardedInterstitialAd() {
  if (showIfReady(rewardedInterstitialAd)) return;
  // Nothing to show: the player hears it rather than pressing again and again.
  showNoVideoNotice(world());
}

void AdController::GiveRewardHere() { serveRewardRequests(); }

}  // namespace rf
