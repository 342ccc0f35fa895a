#pragma once
#include <string>
#include <vector>

#include "engine/core/Behaviour.hpp"
#include "engine/core/Ref.hpp"
#include "game/services/VideoAdService.hpp"

namespace rf {

// Loads rewarded videos from the run's video service, shows one when a screen
// asks and hands an earned reward to whichever screen asked, through the
// request flags. One controller lives across scene loads; a later one destroys
// itself. Screens only set their flag and call ShowRewardedAd().
class AdController : public Behaviour {
 public:
  RF_TYPE_NAME(AdController)
  AdController();

  static Ref<AdController> Instance;

  // Settings (the [ads] table of the configuration).
  std::string RewardedId = "local-rewarded-video";
  std::string RewardedIntId = "local-rewarded-interstitial";
  std::string keyword = "racing game";
  std::vector<std::string> testDeviceIds;

  VideoAdPtr rewardedAd;
  VideoAdPtr rewardedInterstitialAd;

  void onCreated() override;
  void onStarted() override;
  void onDestroyed() override;
  void reflect(FieldVisitor& v) override;

  void HandleInitCompleteAction(const InitializationStatus& status);
  void RequestAndLoadRewardedAd();
  void LoadRewardedInterstitialAd();
  void RegisterEventHandlers(VideoAd& ad);
  void RegisterReloadHandler(VideoAd& ad);
  // Shows a video if one is ready; else says so on the asking page.
  void ShowRewardedAd();
  void ShowRewardedInterstitialAd();
  // Serves every set request flag in a fixed order, clearing each before its handler.
  void GiveRewardHere();

 private:
  VideoAdService* service() const;
  void load(AdFormat format);
  bool showIfReady(const VideoAdPtr& ad);
  void readSettings();
};

}  // namespace rf
