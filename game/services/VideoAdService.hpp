#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace rf {

// The rewarded-video service the game talks to. The game holds only this
// interface; the run supplies an implementation as a world service. Every
// callback reaches the game on the main thread, inside a frame.

enum class AdFormat { Rewarded, RewardedInterstitial };

struct RequestConfiguration {
  std::vector<std::string> testDeviceIds;
  std::optional<bool> tagForChildDirectedTreatment;  // empty: left unspecified
};

struct AdRequest {
  std::vector<std::string> keywords;
  bool personalised = false;  // the player allowed videos picked from how they play
};

// The service's report at the end of its initialisation.
struct InitializationStatus {
  bool ready = false;
  std::string description;
};

// One loaded video. The service keeps it alive while it shows; the game drops
// its handle with Destroy() when it loads the next one.
class VideoAd {
 public:
  virtual ~VideoAd() = default;
  virtual AdFormat format() const = 0;
  virtual bool CanShowAd() const = 0;
  // Shows the video full screen. `onUserEarnedReward` runs once, after the
  // video's last frame, when the viewer watched it to the end.
  virtual void Show(std::function<void()> onUserEarnedReward) = 0;
  virtual void Destroy() = 0;

  // Per-ad events; none of them is required. A failure to show carries its reason.
  std::function<void()> OnAdPaid;
  std::function<void()> OnAdImpressionRecorded;
  std::function<void()> OnAdClicked;
  std::function<void()> OnAdFullScreenContentOpened;
  std::function<void()> OnAdFullScreenContentClosed;
  std::function<void(const std::string&)> OnAdFullScreenContentFailed;
};

using VideoAdPtr = std::shared_ptr<VideoAd>;
// A load ends with an ad and an empty error, or no ad and the reason.
using AdLoadCallback = std::function<void(VideoAdPtr ad, const std::string& error)>;

class VideoAdService {
 public:
  virtual ~VideoAdService() = default;
  // Where the platform can, stop the game's sound and input while a video shows.
  virtual void SetPauseGameWhileShowing(bool pause) = 0;
  virtual void SetRequestConfiguration(const RequestConfiguration& configuration) = 0;
  virtual void Initialize(std::function<void(const InitializationStatus&)> onComplete) = 0;
  virtual void Load(AdFormat format, const std::string& adUnitId, const AdRequest& request,
                    AdLoadCallback onLoaded) = 0;
};

}  // namespace rf
