/*
 * Plays one local video from its opening to its reward. start() puts the canvas, the film and any
 * music on this object, and has to run before the first frame step, which draws through film_.
 * onFrameStep() then advances the clock and redraws the film. The close button, the automatic
 * close and the film's end all lead to finish(), which done_ keeps from running twice.
 */
#include "game/services/local/VideoOverlay.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Reflect.hpp"
#include "engine/core/World.hpp"
#include "engine/ui/Ui.hpp"

namespace rf {

namespace {

// Runs one of a video's event callbacks from a copy: the callback may replace
// or clear the one it was called through.
void fire(const std::function<void()>& event) {
  if (const std::function<void()> copy = event) copy();
}

}  // namespace

void VideoOverlay::start(std::shared_ptr<VideoAd> ad, std::function<void()> onEarned) {
  ad_ = std::move(ad);
  onEarned_ = std::move(onEarned);
  World& w = world();
  GameObject& o = gameObject();
  auto& canvas = o.add<Canvas>();
  canvas.sortOrder = kSortOrder;
  canvas.modal = true;
  film_.emplace(w, o, firstRoad, [this] { close(); });
  film_->show(0.0f, length, closeAfter);
  if (soundtrack) {
    auto& music = o.add<AudioSource>();
    music.clip = soundtrack;
    music.loop = true;
    music.group = AudioMixer::Group::Music;
    music.play();
  }
  if (pausesGame)
    if (AudioSystem* audio = w.service<AudioSystem>()) audio->setFocus(&o);
  fire(ad_->OnAdFullScreenContentOpened);
  fire(ad_->OnAdImpressionRecorded);
}

void VideoOverlay::onFrameStep() {
  if (done_) return;
  if (lastFrameDrawn_) {
    finish(true);
    return;
  }
  // Held at length, so the end is met exactly: 14.9 s plus a 0.2 s frame gives 15, not 15.1.
  elapsed_ = std::min(length, elapsed_ + world().time().unscaledFrameTime);
  film_->show(elapsed_, length, closeAfter);
  // A long frame that jumps straight to the end is left out here, so it still earns the reward.
  if (closesAtOnce && elapsed_ >= closeAfter && elapsed_ < length) {
    close();
    return;
  }
  // This frame draws the film's end; the reward waits for the next one.
  if (elapsed_ >= length) lastFrameDrawn_ = true;
}

void VideoOverlay::close() {
  if (done_ || elapsed_ < closeAfter) return;
  finish(elapsed_ >= length);
}

void VideoOverlay::finish(bool earned) {
  // Set before the callbacks run, so a callback that calls close() returns at once.
  done_ = true;
  if (AudioSystem* audio = world().service<AudioSystem>()) audio->setFocus(nullptr);
  world().destroy(gameObject());
  const std::shared_ptr<VideoAd> ad = std::move(ad_);
  if (earned && onEarned_) std::exchange(onEarned_, nullptr)();
  if (ad) fire(ad->OnAdFullScreenContentClosed);
}

void VideoOverlay::reflect(FieldVisitor& v) {
  v.field("elapsed", elapsed_);
  v.field("length", length);
  bool closable = elapsed_ >= closeAfter;
  v.field("closable", closable);
}

}  // namespace rf
