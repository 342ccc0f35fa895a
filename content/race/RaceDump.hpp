#pragma once
#include "engine/automation/DumpJson.hpp"

namespace rf {

class World;

// The race's own sections of the state dump: the player's pose, every traffic
// car, and the counts of live road segments and pickups.
void addRaceDumpSections(const World& world, DumpJson& dump);

}  // namespace rf
