/*
 * On each enabling, sets the scrollbar from a stored integer, with 0 as the default; a stored 10
 * gives 0.38.
 */
#include "game/misc/scrollbarmoving.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Reflect.hpp"
#include "game/state/Prefs.hpp"

namespace rf {

void scrollbarmoving::onEnabled() {
  if (!ChangingSB) return;
  ChangingSB->setValue(static_cast<float>(prefsOf(world()).getInt(levelstype, 0)) * kPerLevel);
}

void scrollbarmoving::reflect(FieldVisitor& v) {
  RF_REF(v, ChangingSB);
  RF_FIELD(v, levelstype);
}

}  // namespace rf
