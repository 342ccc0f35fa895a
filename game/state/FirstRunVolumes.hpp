#pragma once

namespace rf {

class World;

// The volume settings' first-run values: both slider volumes ("MusicVolpp",
// "SoundVolpp") and both applied volumes ("musicvalue", "soundvalue") start
// at full, each pair once, under its own flag ("fopensound", "myfirst").
// Run before the first scene of every run, so a race of a fresh install is
// heard whichever scene the run starts at.
void runFirstRunVolumes(World& world);

// Sets the mixer's "MusicVol" and "SoundVol" to 20 log10 of the stored slider volumes.
void applyStoredVolumes(World& world);

// The mixer level of a slider volume 0..1: 0 (and anything below the floor) is -80 dB.
float volumeToDecibels(float volume);

}  // namespace rf
