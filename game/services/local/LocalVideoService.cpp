/*
 * Plays the part of a video network inside the game. Load() queues a request with its due time,
 * onFrameStep() answers the due ones with a video or a reason, and showing that video comes back
 * to play(), which creates the overlay. The scripted viewer affects each stage: whether loads
 * fill, whether a loaded video may show and whether the overlay closes at once.
 */
#include "game/services/local/LocalVideoService.hpp"

#include <algorithm>
#include <cmath>

#include "engine/config/Config.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/World.hpp"
#include "game/services/local/LocalVideoAd.hpp"
#include "game/services/local/VideoOverlay.hpp"
#include "game/state/Prefs.hpp"

namespace rf {

namespace {

float setting(const Config* config, const char* key, float fallback, float low, float high) {
  const float v = config ? config->getFloat(key, fallback) : fallback;
  // A NaN would pass through the clamp unchanged, so values that are not finite give way to the
  // fallback.
  return std::isfinite(v) ? std::clamp(v, low, high) : fallback;
}

}  // namespace

void LocalVideoService::onCreated() { readSettings(); }

void LocalVideoService::readSettings() {
  const Config* c = world().service<Config>();
  latency = setting(c, "ads.local.latency", latency, 0.0f, 60.0f);
  fillRate = setting(c, "ads.local.fillRate", fillRate, 0.0f, 1.0f);
  videoSeconds = setting(c, "ads.local.videoSeconds", videoSeconds, 1.0f, 120.0f);
  // Read after videoSeconds, which is its upper limit: with 3-second videos the default of 5
  // becomes 3.
  closeAfter = setting(c, "ads.local.closeAfter", closeAfter, 0.0f, videoSeconds);
}

void LocalVideoService::script(Viewer viewer) {
  viewer_ = viewer;
  latency = 0.0f;
}

bool LocalVideoService::showing() const {
  const VideoOverlay* o = overlay_.get();
  return o && !o->done();
}

// Nothing to set up locally; the answer still comes at a frame, like a network's.
void LocalVideoService::Initialize(std::function<void(const InitializationStatus&)> onComplete) {
  if (!onComplete) return;
  initDone_.push_back([done = std::move(onComplete)] { done({true, "local videos"}); });
}

void LocalVideoService::Load(AdFormat format, const std::string&, const AdRequest& request,
                             AdLoadCallback onLoaded) {
  // The due time is fixed here, so a later change of latency does not move loads already waiting.
  pending_.push_back({world().time().realTime + latency, format, request.personalised, std::move(onLoaded)});
}

bool LocalVideoService::fills() {
  if (!serving()) return false;
  if (viewer_ != Viewer::Person || fillRate >= 1.0f) return true;
  if (fillRate <= 0.0f) return false;
  return std::uniform_real_distribution<float>(0.0f, 1.0f)(fillDraws_) < fillRate;
}

// Callbacks may load again or show; they work on copies taken first.
void LocalVideoService::onFrameStep() {
  // These run before the due loads are collected, so a load without latency started from one of
  // them can be answered in this same step.
  for (auto& done : std::exchange(initDone_, {})) done();
  const double now = world().time().realTime;
  std::vector<Pending> due;
  for (auto it = pending_.begin(); it != pending_.end();) {
    if (it->due <= now) {
      due.push_back(std::move(*it));
      it = pending_.erase(it);
    } else {
      ++it;
    }
  }
  for (Pending& p : due) {
    if (!p.done) continue;
    // A personalised film opens on the road the player last chose.
    const int firstRoad = p.personalised ? std::clamp(readPref(world(), keys::Env), 0, 2) : 0;
    // Decided at delivery, not at the request, so a change of viewer also reaches loads already
    // waiting.
    if (fills())
      p.done(std::make_shared<LocalVideoAd>(*this, p.format, firstRoad), "");
    else
      p.done(nullptr, "no video to show right now");
  }
}

void LocalVideoService::play(const std::shared_ptr<VideoAd>& ad, int firstRoad,
                             std::function<void()> onEarned) {
  GameObject& o = world().create("VideoOverlay", &gameObject());
  VideoOverlay& overlay = o.add<VideoOverlay>();
  overlay.length = videoSeconds;
  overlay.closeAfter = closeAfter;
  overlay.closesAtOnce = viewer_ == Viewer::ClosesAtOnce;
  overlay.pausesGame = pauseGame_;
  overlay.soundtrack = soundtrack;
  overlay.firstRoad = firstRoad;
  overlay.start(ad, std::move(onEarned));
  overlay_ = &overlay;
}

}  // namespace rf
