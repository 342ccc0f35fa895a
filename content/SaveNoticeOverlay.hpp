#pragma once
#include "engine/core/World.hpp"

namespace rf {

// A small band at the top of every scene that says when progress cannot be
// saved. It outlives scene loads, like the services.
void addSaveNoticeOverlay(World& w);

}  // namespace rf
