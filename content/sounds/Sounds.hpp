#pragma once
#include <cstdint>
#include <string>
#include <vector>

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
// A track in parts, for a clip made before its samples are: its name, its
// rate and its samples, as makeMusicTrack() puts them together.
std::string musicTrackName(int index);
inline constexpr int kMusicSampleRate = 44100;
std::vector<int16_t> composeMusicTrack(int index);

}  // namespace rf
