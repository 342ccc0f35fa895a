#pragma once
// A video service whose every step the test takes by hand: loads wait until
// the test completes them, videos show until the test ends them.
#include <memory>
#include <vector>

#include "game/services/VideoAdService.hpp"

namespace rf::test {

struct FakeAd : VideoAd {
  explicit FakeAd(AdFormat f) : kind(f) {}
  AdFormat format() const override { return kind; }
  bool CanShowAd() const override { return ready && !destroyed; }
  void Show(std::function<void()> onEarned) override {
    ++shows;
    earned = std::move(onEarned);
  }
  void Destroy() override { destroyed = true; }

  // What a network would report at the end of a showing.
  void watchedToTheEnd() {
    if (earned) earned();
    if (const auto closed = OnAdFullScreenContentClosed) closed();
  }
  void failedToShow() {
    if (const auto failed = OnAdFullScreenContentFailed) failed("test");
  }

  AdFormat kind;
  bool ready = true;
  bool destroyed = false;
  int shows = 0;
  std::function<void()> earned;
};

struct FakeVideos : VideoAdService {
  struct LoadCall {
    AdFormat format;
    std::string unit;
    AdRequest request;
    AdLoadCallback done;
  };

  void SetPauseGameWhileShowing(bool p) override { pauses = p; }
  void SetRequestConfiguration(const RequestConfiguration& c) override { configuration = c; }
  void Initialize(std::function<void(const InitializationStatus&)> done) override {
    initDone = std::move(done);
  }
  void Load(AdFormat f, const std::string& unit, const AdRequest& r, AdLoadCallback done) override {
    loads.push_back({f, unit, r, std::move(done)});
  }

  // Completes the oldest load of `format` still waiting, with a video or with an error.
  std::shared_ptr<FakeAd> fill(AdFormat format) {
    auto ad = std::make_shared<FakeAd>(format);
    if (!complete(format, ad, "")) return nullptr;
    return ad;
  }
  bool fail(AdFormat format) { return complete(format, nullptr, "no fill"); }
  int waiting(AdFormat format) const {
    int n = 0;
    for (const auto& l : loads) n += l.format == format && l.done != nullptr;
    return n;
  }

  bool pauses = false;
  RequestConfiguration configuration;
  std::function<void(const InitializationStatus&)> initDone;
  std::vector<LoadCall> loads;

 private:
  bool complete(AdFormat format, VideoAdPtr ad, const std::string& error) {
    for (auto& l : loads)
      if (l.format == format && l.done) {
        std::exchange(l.done, nullptr)(std::move(ad), error);
        return true;
      }
    return false;
  }
};

}  // namespace rf::test
