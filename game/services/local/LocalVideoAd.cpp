#include "game/services/local/LocalVideoAd.hpp"

#include "game/services/local/LocalVideoService.hpp"

namespace rf {

LocalVideoAd::LocalVideoAd(LocalVideoService& service, AdFormat format, int firstRoad)
    : service_(&service), format_(format), firstRoad_(firstRoad) {}

bool LocalVideoAd::CanShowAd() const {
  const LocalVideoService* s = service_.get();
  return !spent_ && s && s->serving() && !s->showing();
}

void LocalVideoAd::Show(std::function<void()> onUserEarnedReward) {
  LocalVideoService* s = service_.get();
  if (!s) return;
  const bool could = CanShowAd();
  spent_ = true;  // a video shows once, whether or not it got to the screen
  if (!could) {
    // From a copy: the handler may load the next video and destroy this one.
    if (const auto failed = OnAdFullScreenContentFailed) failed("the video cannot be shown now");
    return;
  }
  s->play(shared_from_this(), firstRoad_, std::move(onUserEarnedReward));
}

// A destroyed video reports nothing more: whoever held it has moved on.
void LocalVideoAd::Destroy() {
  spent_ = true;
  OnAdPaid = OnAdImpressionRecorded = OnAdClicked = OnAdFullScreenContentOpened =
      OnAdFullScreenContentClosed = nullptr;
  OnAdFullScreenContentFailed = nullptr;
}

}  // namespace rf
