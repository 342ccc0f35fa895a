/*
 * Turns the transform on the spot through lookAt; without a game manager or a player car it keeps
 * its last rotation.
 */
#include "game/cameras/FinishCamera.hpp"

#include "engine/core/GameObject.hpp"
#include "game/cameras/LookAt.hpp"
#include "game/race/GameManagerGP.hpp"

namespace rf {

void FinishCamera::onFrameStep() {
  GameManagerGP* gm = GameManagerGP::instance.get();
  if (!gm || !gm->Player_car) return;
  lookAt(transform(), gm->Player_car->transform().position());
}

}  // namespace rf
