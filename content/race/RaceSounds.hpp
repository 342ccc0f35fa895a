#pragma once

#include "engine/audio/Audio.hpp"

namespace rf {

// The race scene's sound effects. They are synthesised once per program, on a
// background thread started as soon as a run heads for a race: at start-up for
// a run that starts in one, when the menu's race loading cover goes up, at the
// latest when the race scene is built. The race's music is not among them: a
// race composes the one track it plays (content/race/RaceMusic).
struct RaceSounds {
  ClipPtr horn, gear, nitro, magnet, fuel, coin, crash, nearMiss, click;
};

// Starts the synthesis if it has not started yet; returns at once.
void prepareRaceSounds();
// The clips, waiting for whatever is still being made.
const RaceSounds& raceSounds();

}  // namespace rf
