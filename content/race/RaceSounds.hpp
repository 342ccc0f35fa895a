#pragma once
#include <vector>

#include "engine/audio/Audio.hpp"

namespace rf {

// Every clip of the race scene. They are synthesised once per program, on
// background threads started as soon as a run heads for a race: at start-up
// for a run that starts in one, when the menu's race loading cover goes up,
// at the latest when the race scene is built. Neither the first frame nor a race
// scene load from the menu waits for the music, and a run that stays in the
// menu does not hold the three tracks (4 MB).
struct RaceSounds {
  ClipPtr horn, gear, nitro, magnet, fuel, coin, crash, nearMiss, click;
  std::vector<ClipPtr> music;
};

// How many threads compose the clips: one per music track, so that a window's
// first race waits only for the longest track; or one for everything, which
// holds a single track's working buffer at a time, for runs that show nothing
// while they wait (a headless run, the menu's race loading cover).
enum class SoundThreads { PerTrack, One };
// Starts the synthesis if it has not started yet; returns at once. The first
// call chooses the threads.
void prepareRaceSounds(SoundThreads threads = SoundThreads::PerTrack);
// The clips, waiting for whatever is still being made.
const RaceSounds& raceSounds();

}  // namespace rf
