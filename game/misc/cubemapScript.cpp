/*
 * Copies the followed object's z, less a fixed gap, each frame and does nothing while no Player is
 * set.
 */
#include "game/misc/cubemapScript.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Reflect.hpp"

namespace rf {

void cubemapScript::onFrameStep() {
  if (!Player) return;
  const Vec3 own = transform().position();
  transform().setPosition(Vec3(own.x, own.y, Player->transform().position().z - kBehind));
}

void cubemapScript::reflect(FieldVisitor& v) { RF_REF(v, Player); }

}  // namespace rf
