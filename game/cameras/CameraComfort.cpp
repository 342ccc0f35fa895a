/*
 * Reads the stored motion preference, where any non-zero value means reduced, and sets the
 * renderer's cameraKicks to the opposite.
 */
#include "game/cameras/CameraComfort.hpp"

#include "engine/core/World.hpp"
#include "engine/scene/RenderModel.hpp"
#include "game/state/Prefs.hpp"

namespace rf {

bool reducedCameraMotion(World& w) { return readPref(w, keys::reducemotion) != 0; }

void applyCameraComfort(World& w) {
  if (RenderSettings* look = w.service<RenderSettings>()) look->cameraKicks = !reducedCameraMotion(w);
}

}  // namespace rf
