#pragma once
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "engine/audio/Audio.hpp"
#include "engine/core/Behaviour.hpp"
#include "game/services/VideoAdService.hpp"

namespace rf {

class VideoOverlay;

// The rewarded-video service of a desktop build: no network, the videos are
// the game's own promotion, drawn full screen over the game. Loads complete
// after `latency` seconds of real time and bring a video with the chance
// `fillRate`; callbacks run in this behaviour's frame step, so on the main
// thread. It lives on an object that survives scene loads.
class LocalVideoService : public Behaviour, public VideoAdService {
 public:
  RF_TYPE_NAME(LocalVideoService)

  // How the viewer of the next videos behaves, as an automation run says.
  enum class Viewer { Person, WatchesToTheEnd, ClosesAtOnce, NoFill };

  // Settings (the [ads.local] table of the configuration).
  float latency = 1.0f;        // seconds a load takes
  float fillRate = 1.0f;       // share of loads that bring a video, 0..1
  float videoSeconds = 15.0f;  // length of one video
  float closeAfter = 5.0f;     // the close button shows after this many seconds
  ClipPtr soundtrack;          // the video's own sound; content supplies it

  void onCreated() override;
  void onFrameStep() override;

  // An automation run's override: no latency, full fill (none for NoFill), and
  // a viewer who watches or closes by rule instead of a person deciding.
  void script(Viewer viewer);
  Viewer viewer() const { return viewer_; }
  // Whether the network serves videos now; a loaded video shows only then.
  bool serving() const { return viewer_ != Viewer::NoFill; }
  bool showing() const;

  void SetPauseGameWhileShowing(bool pause) override { pauseGame_ = pause; }
  void SetRequestConfiguration(const RequestConfiguration& configuration) override {
    requests_ = configuration;
  }
  void Initialize(std::function<void(const InitializationStatus&)> onComplete) override;
  void Load(AdFormat format, const std::string& adUnitId, const AdRequest& request,
            AdLoadCallback onLoaded) override;

  // Called by a loaded video.
  // `firstRoad`: the environment the film opens on (0 desert, 1 snow, 2 city).
  void play(const std::shared_ptr<VideoAd>& ad, int firstRoad, std::function<void()> onEarned);

 private:
  struct Pending {
    double due;  // real time
    AdFormat format;
    bool personalised;
    AdLoadCallback done;
  };
  bool fills();
  void readSettings();

  std::vector<Pending> pending_;
  std::vector<std::function<void()>> initDone_;
  RequestConfiguration requests_;
  Viewer viewer_ = Viewer::Person;
  bool pauseGame_ = false;
  std::mt19937 fillDraws_{20240611u};  // its own draws: videos never change a seeded race
  Ref<VideoOverlay> overlay_;
};

}  // namespace rf
