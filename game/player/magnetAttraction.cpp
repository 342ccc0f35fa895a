/*
 * Moves its object toward the player while a magnet is held, and leaves it alone if the car or
 * manager is missing.
 */
#include "game/player/magnetAttraction.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/World.hpp"
#include "game/player/MyPlayerScript.hpp"
#include "game/race/GameManagerGP.hpp"

namespace rf {

void magnetAttraction::onFrameStep() {
  const MyPlayerScript* car = MyPlayerScript::instance.get();
  const GameManagerGP* gm = GameManagerGP::instance.get();
  if (!car || !car->magnetcollected || !gm || !gm->mainplayer) return;
  const Vec3 here = transform().position();
  const Vec3 player = gm->mainplayer->transform().position();
  if (glm::distance(here, player) >= kReach) return;
  // At 0.02 seconds a frame the factor is 0.1: a coin 40 units away moves 4.
  transform().setPosition(lerp(here, player, kPull * world().deltaTime()));
}

}  // namespace rf
