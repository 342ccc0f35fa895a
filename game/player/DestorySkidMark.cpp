/*
 * Notes birth time and starting alpha, schedules the destroy call for the end of the same
 * lifetime, and derives the alpha from age on each frame.
 */
#include "game/player/DestorySkidMark.hpp"

#include <algorithm>

#include "engine/core/GameObject.hpp"
#include "engine/core/World.hpp"
#include "engine/scene/RenderModel.hpp"

namespace rf {

DestorySkidMark::DestorySkidMark() {
  expose("Destroy", [this] { Destroy(); });
}

void DestorySkidMark::onStarted() {
  bornAt_ = world().time().gameTime;
  if (const MeshRenderer* look = gameObject().getInChildren<MeshRenderer>(true))
    startAlpha_ = look->material.color.a;
  invoke("Destroy", kLife);
}

void DestorySkidMark::onFrameStep() {
  MeshRenderer* look = gameObject().getInChildren<MeshRenderer>(true);
  if (!look) return;
  const float age = static_cast<float>(world().time().gameTime - bornAt_);
  // Works from the recorded alpha, not the current one, so the fade is linear: at age 0.5 three
  // quarters remain.
  look->material.color.a = startAlpha_ * std::clamp(1.0f - age / kLife, 0.0f, 1.0f);
}

void DestorySkidMark::Destroy() { world().destroy(gameObject()); }

}  // namespace rf
