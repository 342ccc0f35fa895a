#pragma once
#include "engine/core/GameObject.hpp"
#include "engine/core/World.hpp"

namespace rf {

// A live picture of road `env` (0 desert, 1 snow, 2 city) drawn into the UI
// object `frame`: a short stretch of that road, far from the showroom, with a
// car on it, seen by a picture camera that shows while the frame does.
void addRoadPicture(World& w, GameObject& frame, int env);

}  // namespace rf
