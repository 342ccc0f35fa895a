#pragma once
#include "engine/audio/Audio.hpp"

namespace rf {

// The game's sounds, synthesised: each call builds the same clip every time.
ClipPtr makeHorn();
ClipPtr makeCoin();
ClipPtr makeFuel();
ClipPtr makeNitro();
ClipPtr makeMagnet();
ClipPtr makeCrash();
ClipPtr makeNearMiss();
ClipPtr makeGearChange();
ClipPtr makeClick();
// Three looping race tracks (index 0, 1, 2; others wrap round).
ClipPtr makeMusicTrack(int index);
inline constexpr int kMusicTrackCount = 3;

}  // namespace rf
