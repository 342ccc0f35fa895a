#pragma once
#include <vector>

#include "engine/core/World.hpp"

namespace rf {

// The traffic vehicle templates, in the order the spawner draws them from:
// hatchbacks, sedans, SUVs, pickups, vans, box trucks and buses in many colours
// and sizes. Each carries Car_Traffic_Script, its wheels, indicators, the crash
// effect as child 0, a front sensor, a near-miss zone and side-blocking volumes.
std::vector<Template> trafficVehicles();

}  // namespace rf
