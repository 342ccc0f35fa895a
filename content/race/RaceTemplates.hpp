#pragma once
#include "engine/core/World.hpp"

namespace rf {

// The finish marker: a trigger tagged "FinishPoint" across the road, child 0
// the arch, child 1 the finish effect (inactive), child 2 the "beforeFinish"
// trigger a little before it.
GameObject& finishMarker(World& w);
// Pickups: the root carries the tag and the trigger; child 0 is the visible
// item and the further children the collection effects (inactive).
GameObject& coinPickup(World& w);      // "Coin": 0 coin, 1 glint, 2 burst
GameObject& nitroPickup(World& w);     // "nos": 0 bottle, 1 glow, 2 burst
GameObject& magnetPickup(World& w);    // "Magnet": 0 magnet, 1 burst
GameObject& fuelPickup(World& w);      // "Fuel": 0 can, 1 burst

}  // namespace rf
