/*
 * Moves a loading bar by elapsed physics time, not by how far a load has got.
 */
#include "game/frontend/loadingscript.hpp"

#include "engine/core/Reflect.hpp"
#include "engine/core/World.hpp"

namespace rf {

void loadingscript::onPhysicsStep() {
  if (loadingslider) loadingslider->setFillAmount(loadingslider->fillAmount() + world().deltaTime());
}

void loadingscript::reflect(FieldVisitor& v) { reflectRef(v, "loadingslider", loadingslider); }

}  // namespace rf
