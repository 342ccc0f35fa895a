/*
 * Applies a fixed turn each frame step without reading delta time.
 */
#include "game/misc/autorotate.hpp"

#include "engine/core/GameObject.hpp"

namespace rf {

void autorotate::onFrameStep() { transform().rotate(Vec3(0.0f, 0.0f, 1.0f)); }

}  // namespace rf
