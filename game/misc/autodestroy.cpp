#include "game/misc/autodestroy.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Reflect.hpp"
#include "engine/core/World.hpp"

namespace rf {

autodestroy::autodestroy() {
  expose("destroyit", [this] { destroyit(); });
}

void autodestroy::onEnabled() {
  // Re-armed, not stacked: an earlier enabling's call would cut this life short.
  cancelInvoke("destroyit");
  invoke("destroyit", disabletime);
}

void autodestroy::destroyit() { world().destroy(gameObject()); }

void autodestroy::reflect(FieldVisitor& v) { RF_FIELD(v, disabletime); }

}  // namespace rf
