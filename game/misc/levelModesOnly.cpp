/*
 * Reads the stored mode on each enabling and deactivates its object unless that is time or fuel
 * mode.
 */
#include "game/misc/levelModesOnly.hpp"

#include "engine/core/GameObject.hpp"
#include "game/state/PrefKeys.hpp"
#include "game/state/Prefs.hpp"

namespace rf {

void levelModesOnly::onEnabled() {
  const int mode = readPref(world(), keys::Mode);
  if (mode != keys::TimeMode && mode != keys::FuelMode) gameObject().setActive(false);
}

}  // namespace rf
