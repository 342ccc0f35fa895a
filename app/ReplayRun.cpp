/*
 * Plays one recorded race, either stepped without a window as fast as possible or through
 * ReplayPlayback in the desktop shell. runReplay() builds an App with a memory-only preference
 * store, checks that the build, the file and the scene fit together, and only then moves the
 * replay into a player. Each refusal prints its reason and returns 2.
 */
#include "app/ReplayRun.hpp"

#include <iostream>

#include "app/App.hpp"
#include "app/ReplayPlayback.hpp"
#include "content/race/RaceSounds.hpp"
#include "engine/automation/StateDump.hpp"
#include "engine/replay/ReplayFile.hpp"

namespace rf {

namespace {

int headless(App& app, Replay replay, const Options& o) {
  ReplayPlayer player(app.world, std::move(replay));
  player.begin(*app.prefs);
  while (!player.finished()) player.stepFrame([&app](float dt) { app.step(dt); });
  // Missed presses are only reported: the exit code stays 0 and a requested dump is still written.
  if (player.missedPresses() > 0)
    std::cerr << "roadflick: --replay: " << player.missedPresses()
              << " recorded presses found no button; the race did not go as recorded\n";
  if (!o.dump.empty() && !writeStateDump(app.world, o.dump, app.hooks.dumpSections)) {
    std::cerr << "roadflick: --dump: cannot write '" << o.dump << "'\n";
    return 2;
  }
  return 0;
}

}  // namespace

int runReplay(const Options& o, const std::string& path, DesktopRunner desktop, Config config, bool* back) {
  // A replay is a race: its sounds are made while the window opens.
  prepareRaceSounds();
  // The replay brings its own preferences: the player's store is never touched.
  App app(o.seed, makeMemoryPrefStore(), std::make_unique<HeadlessPlatform>(), std::move(config));
  if (app.hooks.replayScene.empty()) {
    std::cerr << "roadflick: --replay: this build plays no replays\n";
    return 2;
  }
  ReplayRead read = readReplayFile(path, app.hooks.replayVersion);
  if (!read.replay) {
    std::cerr << "roadflick: --replay: " << read.error << "\n";
    return 2;
  }
  if (!app.world.hasScene(read.replay->scene)) {
    std::cerr << "roadflick: --replay: '" << path << "' needs a scene this build does not have\n";
    return 2;
  }
  if (o.headless || !desktop) return headless(app, std::move(*read.replay), o);
  ReplayPlayback playback(app, std::move(*read.replay));
  DesktopOptions windowed = o.desktop;
  // The shell gets a plain pointer, so `playback` has to outlive the desktop() call. The recorded
  // presses drive the race, hence no autopilot.
  windowed.replay = &playback;
  windowed.autopilot = false;
  const int code = desktop(app, windowed);
  // Read after the window's run has ended; the earlier returns leave `*back` as the caller set it.
  if (back) *back = playback.leaving();
  if (!o.dump.empty() && !writeStateDump(app.world, o.dump, app.hooks.dumpSections)) {
    std::cerr << "roadflick: --dump: cannot write '" << o.dump << "'\n";
    return 2;
  }
  return code;
}

}  // namespace rf
