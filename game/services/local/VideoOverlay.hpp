#pragma once
#include <functional>
#include <memory>
#include <optional>

#include "engine/audio/Audio.hpp"
#include "engine/core/Behaviour.hpp"
#include "game/services/VideoAdService.hpp"
#include "game/services/local/PromoFilm.hpp"

namespace rf {

// One showing of a local video: a modal full-screen canvas over the game that
// plays the promotion film in real time (a paused game still sees it move).
// Watched to the end, the reward comes in the frame after the film's last
// frame, then the video closes; closed early, it only closes.
class VideoOverlay : public Behaviour {
 public:
  RF_TYPE_NAME(VideoOverlay)

  static constexpr int kSortOrder = 1000;  // above every page of the game

  float length = 15.0f;
  float closeAfter = 5.0f;
  bool closesAtOnce = false;  // an automation viewer who closes when the button shows
  bool pausesGame = true;     // the game's own sound holds while the video plays
  ClipPtr soundtrack;
  int firstRoad = 0;  // the environment the film opens on

  void start(std::shared_ptr<VideoAd> ad, std::function<void()> onEarned);
  void onFrameStep() override;
  void reflect(FieldVisitor& v) override;

  // The viewer's close button.
  void close();
  bool done() const { return done_; }
  float elapsed() const { return elapsed_; }

 private:
  void finish(bool earned);

  std::shared_ptr<VideoAd> ad_;
  std::function<void()> onEarned_;
  std::optional<PromoFilm> film_;
  float elapsed_ = 0.0f;
  bool lastFrameDrawn_ = false;
  bool done_ = false;
};

}  // namespace rf
