#pragma once
#include "engine/core/World.hpp"

namespace rf {

class GameManagerGP;
class MyPlayerScript;

// The race's sound: the music source with its tracks, and the in-race sound
// sources under `audiosources` (horn, gear, pickups, crash, near miss), which
// every car model's MyPlayerScript plays.
void buildRaceAudio(World& w, GameManagerGP& gm, const std::vector<GameObject*>& cars);

}  // namespace rf
