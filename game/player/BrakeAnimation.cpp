/*
 * Offsets the target from the local position it had at creation, following half a sine wave over
 * the clip. Enabling rewinds the clip, and the end flag makes stopanimfunc run once per pass.
 */
#include "game/player/BrakeAnimation.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.hpp"
#include "engine/core/Reflect.hpp"
#include "engine/core/World.hpp"
#include "game/player/MyPlayerScript.hpp"

namespace rf {

void BrakeAnimation::onCreated() {
  if (target) rest_ = target->transform().localPosition();
}

void BrakeAnimation::onEnabled() {
  time_ = 0.0f;
  ended_ = false;
}

void BrakeAnimation::onFrameStep() {
  if (ended_) return;
  // Capped at length so that the last step lands exactly on phase 1, where the sine is back at
  // about zero.
  time_ = std::min(length, time_ + world().deltaTime());
  const float phase = length > 0.0f ? time_ / length : 1.0f;
  // One smooth dip and back: 0 at both ends, deepest in the middle.
  const float depth = std::sin(phase * 3.14159265f);
  if (target) target->transform().setLocalPosition(rest_ + dip * depth);
  if (phase >= 1.0f) {
    ended_ = true;
    if (auto* script = gameObject().get<MyPlayerScript>()) script->stopanimfunc();
  }
}

void BrakeAnimation::resetPose() {
  time_ = 0.0f;
  ended_ = false;
  if (target) target->transform().setLocalPosition(rest_);
}

void BrakeAnimation::reflect(FieldVisitor& v) {
  RF_REF(v, target);
  RF_FIELD(v, length);
  RF_FIELD(v, dip);
}

}  // namespace rf
