/*
 * Drives a world from stored inputs. begin() must run before the first stepFrame(), since it puts
 * back the start state and loads the scene. Each step then fires the between-frame events, runs
 * the world, during which processInput() fires the in-frame ones, and moves frame_ on.
 */
#include "engine/replay/ReplayPlayer.hpp"

#include <spdlog/spdlog.h>

#include "engine/core/GameObject.hpp"
#include "engine/prefs/PrefStore.hpp"
#include "engine/replay/ObjectPath.hpp"
#include "engine/replay/StaticSnapshot.hpp"

namespace rf {

ReplayPlayer::ReplayPlayer(World& world, Replay replay) : world_(world), replay_(std::move(replay)) {
  world_.addSubsystem(*this);
}

ReplayPlayer::~ReplayPlayer() { world_.removeSubsystem(*this); }

void ReplayPlayer::begin(PrefStore& prefs) {
  for (const PrefStore::Entry& e : replay_.prefs) {
    if (const auto* i = std::get_if<int32_t>(&e.value)) prefs.setInt(e.key, *i);
    if (const auto* f = std::get_if<float>(&e.value)) prefs.setFloat(e.key, *f);
    if (const auto* s = std::get_if<std::string>(&e.value)) prefs.setString(e.key, *s);
  }
  restoreStatics(replay_.statics);
  world_.random().setState(replay_.random);
  world_.restoreTime(replay_.time);
  // Loading comes last because the scene is built from the preferences, statics, random state and
  // clock put back above.
  world_.loadSceneNow(replay_.scene);
}

float ReplayPlayer::recordedSeconds() const {
  double total = 0;
  for (float t : replay_.frameTimes) total += t;
  return static_cast<float>(total);
}

void ReplayPlayer::stepFrame(const std::function<void(float)>& stepWorld) {
  if (finished()) return;
  pressUpTo(true);
  stepWorld(replay_.frameTimes[frame_]);
  ++frame_;
}

void ReplayPlayer::processInput(World&) {
  if (!finished()) pressUpTo(false);
}

void ReplayPlayer::pressUpTo(bool beforeFrame) {
  using Action = UiSystem::ButtonAction;
  while (nextEvent_ < replay_.events.size()) {
    const ReplayEvent& e = replay_.events[nextEvent_];
    // Events are consumed strictly in list order, so the first one for another frame or phase
    // stops the loop. With frame_ at 2, an in-frame event of frame 2 waits for pressUpTo(false).
    if (e.frame != frame_ || e.beforeFrame != beforeFrame) return;
    ++nextEvent_;
    GameObject* o = findByPath(world_, e.button);
    Button* b = o ? o->get<Button>() : nullptr;
    if (!b) {
      // Only the first miss is logged, but each one is counted.
      if (missed_++ == 0)
        spdlog::warn("replay: frame {}: no button {}; the race no longer matches", frame_, e.button);
      continue;
    }
    if (e.action == Action::Press)
      UiSystem::press(*b);
    else
      UiSystem::release(*b, e.action == Action::Click);
  }
}

}  // namespace rf
