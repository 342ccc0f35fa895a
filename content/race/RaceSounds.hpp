#pragma once
#include <vector>

#include "engine/audio/Audio.hpp"

namespace rf {

// Every clip of the race scene. They are synthesised once per program, on
// background threads started with the first application, so that neither the
// first frame nor a race scene load waits for the music to be composed.
struct RaceSounds {
  ClipPtr horn, gear, nitro, magnet, fuel, coin, crash, nearMiss, click;
  std::vector<ClipPtr> music;
};

// Starts the synthesis if it has not started yet; returns at once.
void prepareRaceSounds();
// The clips, waiting for whatever is still being made.
const RaceSounds& raceSounds();

}  // namespace rf
