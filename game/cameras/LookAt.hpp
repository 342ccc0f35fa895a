#pragma once
#include "engine/core/Transform.hpp"

namespace rf {

// Turns `t` so its forward points at `target`, with no roll; nothing when they coincide.
void lookAt(Transform& t, Vec3 target);

}  // namespace rf
