#pragma once
#include "engine/core/Math.hpp"

namespace rf {

class World;

// The colours that tell the race's pickups and HUD states apart. The
// colour-blind-safe set keeps them apart under the common red-green and
// blue-yellow colour blindnesses (taken from a palette known for that:
// yellow, vermillion, sky blue, reddish purple, bluish green), and with it the
// HUD also adds icons and fill patterns, so no state rests on colour alone.
struct HudPalette {
  bool colourSafe = false;
  Vec4 coin, fuel, nitro, magnet, health, warning;
};

// The palette of the stored choice ("colourblind").
HudPalette hudPalette(World& w);

}  // namespace rf
