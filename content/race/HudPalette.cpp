#include "content/race/HudPalette.hpp"

#include "game/state/Prefs.hpp"

namespace rf {

namespace {

constexpr HudPalette kStandard{false,
                               {0.95f, 0.72f, 0.15f, 1},  // coin: gold
                               {0.95f, 0.55f, 0.1f, 1},   // fuel: orange
                               {0.3f, 0.6f, 1.0f, 1},     // nitro: blue
                               {0.9f, 0.25f, 0.25f, 1},   // magnet: red
                               {0.3f, 0.85f, 0.35f, 1},   // health: green
                               {0.95f, 0.2f, 0.15f, 1}};  // low fuel or time: red

constexpr HudPalette kColourSafe{true,
                                 {0.94f, 0.89f, 0.26f, 1},   // yellow
                                 {0.84f, 0.37f, 0.0f, 1},    // vermillion
                                 {0.34f, 0.71f, 0.91f, 1},   // sky blue
                                 {0.8f, 0.47f, 0.65f, 1},    // reddish purple
                                 {0.0f, 0.62f, 0.45f, 1},    // bluish green
                                 {0.94f, 0.89f, 0.26f, 1}};  // yellow: lighter than any bar

}  // namespace

HudPalette hudPalette(World& w) { return readPref(w, keys::colourblind) != 0 ? kColourSafe : kStandard; }

}  // namespace rf
