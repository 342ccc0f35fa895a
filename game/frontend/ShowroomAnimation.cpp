/*
 * Rocks a car body along a sine wave around its rest position, which is taken once at the start
 * and put back on disabling.
 */
#include "game/frontend/ShowroomAnimation.hpp"

#include <cmath>

#include "engine/core/GameObject.hpp"
#include "engine/core/Reflect.hpp"
#include "engine/core/World.hpp"

namespace rf {

namespace {

// The body is the model's first child; a model without one rocks as a whole.
Transform& bodyOf(GameObject& car) {
  GameObject* body = car.child(0);
  return body ? body->transform() : car.transform();
}

}  // namespace

void ShowroomAnimation::onStarted() {
  rest_ = bodyOf(gameObject()).localPosition();
  restKnown_ = true;
}

void ShowroomAnimation::onFrameStep() {
  // A frame step that comes before the start must not rock around the zero default.
  if (!restKnown_) onStarted();
  // Keeping only the fraction stops the phase growing and losing precision: 1.02 becomes 0.02.
  phase_ = std::fmod(phase_ + world().time().unscaledFrameTime * frequency, 1.0f);
  const float lift = amplitude * std::sin(phase_ * 6.2831853f);
  bodyOf(gameObject()).setLocalPosition(rest_ + Vec3(0.0f, lift, 0.0f));
}

void ShowroomAnimation::onDisabled() {
  if (restKnown_) bodyOf(gameObject()).setLocalPosition(rest_);
}

void ShowroomAnimation::reflect(FieldVisitor& v) {
  v.field("amplitude", amplitude);
  v.field("frequency", frequency);
}

}  // namespace rf
