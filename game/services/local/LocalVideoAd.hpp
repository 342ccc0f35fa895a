/*
 * Declares the handle for one loaded video, which asks its service whether it can be shown and
 * passes itself to that service to play.
 */
#pragma once
#include <memory>

#include "engine/core/Ref.hpp"
#include "game/services/VideoAdService.hpp"

namespace rf {

class LocalVideoService;

// One video of the local service: shown once, then spent.
class LocalVideoAd : public VideoAd, public std::enable_shared_from_this<LocalVideoAd> {
 public:
  LocalVideoAd(LocalVideoService& service, AdFormat format, int firstRoad);
  AdFormat format() const override { return format_; }
  bool CanShowAd() const override;
  void Show(std::function<void()> onUserEarnedReward) override;
  void Destroy() override;

 private:
  Ref<LocalVideoService> service_;
  AdFormat format_;
  int firstRoad_;
  // Set by Show(), even when showing fails, and by Destroy().
  bool spent_ = false;
};

}  // namespace rf
