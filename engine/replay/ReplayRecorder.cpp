/*
 * Gathers scene builds, button actions and frame lengths into current_. sceneBuilt() closes any
 * open recording and, for the chosen scene, starts the next; processInput() and button() append to
 * it, numbering frames from firstFrame_; finish() hands it over.
 */
#include "engine/replay/ReplayRecorder.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/replay/ObjectPath.hpp"
#include "engine/replay/StaticSnapshot.hpp"
#include "engine/ui/UiSystem.hpp"

namespace rf {

ReplayRecorder::ReplayRecorder(World& world, PrefStore& prefs, UiSystem& ui, Setup setup, Started started,
                               Finished finished)
    : world_(world),
      prefs_(prefs),
      ui_(ui),
      setup_(std::move(setup)),
      started_(std::move(started)),
      finished_(std::move(finished)) {
  listener_ = world_.addSceneListener([this](const std::string& scene) { sceneBuilt(scene); });
  ui_.setButtonListener([this](Button& b, UiSystem::ButtonAction a) { button(b, a); });
  world_.addSubsystem(*this);
}

// A recording still open is dropped here without reaching finished_, so call finish() first to
// keep it.
ReplayRecorder::~ReplayRecorder() {
  world_.removeSubsystem(*this);
  ui_.setButtonListener(nullptr);
  world_.removeSceneListener(listener_);
}

void ReplayRecorder::sceneBuilt(const std::string& scene) {
  finish();
  if (scene != setup_.scene) return;
  Replay r;
  r.replayVersion = setup_.replayVersion;
  r.gameVersion = setup_.gameVersion;
  r.scene = scene;
  r.random = world_.random().state();
  // Built at the end of a frame, the scene's first frame is the next one.
  firstFrame_ = world_.time().frameCount + (world_.inFrame() ? 1 : 0);
  r.time = world_.time();
  r.time.frameCount = firstFrame_;
  r.prefs = prefs_.entries();
  r.statics = captureStatics();
  if (started_) started_(r);
  current_ = std::move(r);
}

void ReplayRecorder::finish() {
  if (!current_) return;
  Replay done = std::move(*current_);
  // Cleared before the callback, so a finish() called from within it returns at once.
  current_.reset();
  if (!done.frameTimes.empty() && finished_) finished_(std::move(done));
}

void ReplayRecorder::processInput(World& world) {
  if (!current_) return;
  const uint64_t index = world.time().frameCount - firstFrame_;
  // Before firstFrame_ the unsigned subtraction wraps to a huge index that matches no size, so
  // nothing is stored; a second call in the same frame fails the test too.
  if (index == current_->frameTimes.size()) current_->frameTimes.push_back(world.time().unscaledFrameTime);
}

void ReplayRecorder::button(Button& b, UiSystem::ButtonAction action) {
  if (!current_ || world_.time().frameCount < firstFrame_) return;
  const bool between = !world_.inFrame();
  ReplayEvent e;
  // With firstFrame_ at 501, an action at frame count 503 gets frame 2.
  e.frame = static_cast<uint32_t>(world_.time().frameCount - firstFrame_);
  e.beforeFrame = between;
  e.action = action;
  e.button = objectPath(b.gameObject());
  current_->events.push_back(std::move(e));
}

}  // namespace rf
