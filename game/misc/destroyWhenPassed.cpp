/*
 * Compares z with the current PlayerMove each frame and destroys its object once the signed gap
 * exceeds the limit; objects ahead give a negative gap.
 */
#include "game/misc/destroyWhenPassed.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Reflect.hpp"
#include "engine/core/World.hpp"
#include "game/player/PlayerMove.hpp"

namespace rf {

void destroyWhenPassed::onFrameStep() {
  const PlayerMove* player = PlayerMove::_instance.get();
  if (!player) return;
  if (player->transform().position().z - transform().position().z > behindDistance)
    world().destroy(gameObject());
}

void destroyWhenPassed::reflect(FieldVisitor& v) { RF_FIELD(v, behindDistance); }

}  // namespace rf
