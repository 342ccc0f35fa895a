#pragma once

namespace rf {

class World;

// Builds the race scene "GPC".
void buildGpcScene(World& w);

}  // namespace rf
