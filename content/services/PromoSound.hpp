#pragma once
#include "engine/audio/Audio.hpp"

namespace rf {

// The local video's own music: a bright, short loop in the game's style.
ClipPtr makePromoSoundtrack();

}  // namespace rf
