#pragma once
#include <vector>

#include "engine/audio/Audio.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/World.hpp"

namespace rf {

class MyPlayerScript;

// The six player car models, in garage order, built under the player object
// and left inactive (the race activates the chosen one). Each is laid out as
// the driving controller expects: child 0 the body, whose children 1..4 are the
// nitro, gear-change and left / right side effects; child 1 the wheels.
std::vector<GameObject*> buildPlayerCars(World& w, GameObject& player);

inline constexpr int kPlayerCarCount = 6;

// The look of car `index` (0..5) alone, body and wheels, with no race
// behaviours: the garage shows these.
GameObject& buildShowroomCar(World& w, GameObject& parent, int index);
const char* playerCarName(int index);

}  // namespace rf
