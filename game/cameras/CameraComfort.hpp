#pragma once

namespace rf {

class World;

// The player's "reduce camera motion" choice: the chase camera neither rolls
// nor slides with the car's sideways speed, and no field-of-view kick (nitro)
// widens the view. Presentation only: the race runs the same either way.
bool reducedCameraMotion(World& w);

// Puts the stored choice on the renderer's settings, where the kicks are eased.
void applyCameraComfort(World& w);

}  // namespace rf
