#include "game/misc/autodisable.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Reflect.hpp"

namespace rf {

autodisable::autodisable() {
  expose("disableit", [this] { disableit(); });
}

void autodisable::onEnabled() {
  // A call left from an earlier showing would hide this one early.
  cancelInvoke("disableit");
  invoke("disableit", disabletime);
}

void autodisable::disableit() { gameObject().setActive(false); }

void autodisable::reflect(FieldVisitor& v) { RF_FIELD(v, disabletime); }

}  // namespace rf
