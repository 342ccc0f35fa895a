/*
 * Orbits a camera around a target, turned by pointer drags and, between drags, by a slow spin of
 * its own. Each physics step reads the pointer first, so a drag that has just begun already
 * suppresses the spin. Both feed the same velocities, which change the two angles, and the
 * position is then rebuilt from angles and distance. The velocities fade at the end of the step,
 * so the camera glides on after a drag.
 */
#include "game/cameras/DragMouseOrbitAutomated.hpp"

#include <algorithm>

#include "engine/core/GameObject.hpp"
#include "engine/core/Reflect.hpp"
#include "engine/core/World.hpp"
#include "engine/physics/Physics.hpp"
#include "engine/ui/UiSystem.hpp"

namespace rf {

// Undoes a single turn before limiting: -370 becomes -10, while -730 becomes -370 and ends at min.
float DragMouseOrbitAutomated::ClampAngle(float angle, float min, float max) {
  if (angle < -360.0f) angle += 360.0f;
  if (angle > 360.0f) angle -= 360.0f;
  return std::clamp(angle, min, max);
}

void DragMouseOrbitAutomated::onStarted() {
  // Taking the angles from the current pose keeps the first step from snapping the camera round.
  // Left unconverted, a pitch of 350 would be cut to an upper limit of, say, 80 instead of
  // counting as -10.
  const Vec3 euler = transform().euler();
  rotationYAxis = euler.y;
  // Euler angles read back in [0, 360): a camera tipped up reads near 360.
  rotationXAxis = euler.x > 180.0f ? euler.x - 360.0f : euler.x;
  // Rigid bodies here carry no rotation of their own, so there is none to freeze.
}

void DragMouseOrbitAutomated::readPointer() {
  const UiSystem* ui = world().service<UiSystem>();
  // While the interface has a selection, pointer movement does not reach the camera.
  if (!ui || ui->hasSelection()) return;
  const PointerAxes& pointer = ui->pointerAxes();
  if (pointer.pressed) {
    dragging = true;
  } else if (pointer.released) {
    dragging = false;
  } else if (pointer.held && dragging) {
    // Motion counts only after a press seen here, so a hold that began during a selection does not
    // turn the camera. Scaling by distance makes the sideways turn faster from further out.
    velocityX += dragSpeed * pointer.mouseX() * distance * 0.02f;
    // Remembers the way of the last drag, which the automatic spin then continues.
    ClockwiseRotation = velocityX > 0.0f;
    velocityY += dragSpeed * pointer.mouseY() * 0.02f;
  }
}

void DragMouseOrbitAutomated::onPhysicsStep() {
  if (!target) return;
  const float dt = world().deltaTime();
  readPointer();
  if (isAuomated && !dragging) {
    // Added at every step, not set: with speed 100 and distance 10 it is 0.1 degrees per step, and
    // the fading below keeps the sum from growing without end.
    const float spin = AudtoRotateSpeed * 0.005f * distance * 0.02f;
    velocityX += ClockwiseRotation ? spin : -spin;
  }
  rotationYAxis += velocityX;
  rotationXAxis -= velocityY;
  rotationXAxis = ClampAngle(rotationXAxis, yMinLimit, yMaxLimit);
  const Quat rotation = quatFromEuler(Vec3(rotationXAxis, rotationYAxis, 0.0f));

  const UiSystem* ui = world().service<UiSystem>();
  const float scroll = ui ? ui->pointerAxes().scrollWheel() : 0.0f;
  distance = std::clamp(distance - 5.0f * scroll, distanceMin, distanceMax);

  const Vec3 centre = target->transform().position();
  if (const PhysicsWorld* physics = world().service<PhysicsWorld>()) {
    const Vec3 towards = transform().position() - centre;
    const float length = glm::length(towards);
    // Dividing by a length near zero would give the ray no usable direction.
    if (length > 1e-4f)
      if (auto hit = physics->raycast(centre, towards / length, length, Layermask)) distance -= hit->distance;
  }
  transform().setRotation(rotation);
  // Stepping back along the camera's own forward axis keeps the target in the middle of the view.
  transform().setPosition(centre + rotation * Vec3(0.0f, 0.0f, -distance));
  // With dt 0.02 and smoothTime 2, each step takes off 4% of the speed.
  velocityX = lerp(velocityX, 0.0f, dt * smoothTime);
  velocityY = lerp(velocityY, 0.0f, dt * smoothTime);
}

void DragMouseOrbitAutomated::reflect(FieldVisitor& v) {
  reflectRef(v, "target", target);
  v.field("distance", distance);
  v.field("dragSpeed", dragSpeed);
  v.field("AudtoRotateSpeed", AudtoRotateSpeed);
  v.field("yMinLimit", yMinLimit);
  v.field("yMaxLimit", yMaxLimit);
  v.field("distanceMin", distanceMin);
  v.field("distanceMax", distanceMax);
  v.field("smoothTime", smoothTime);
  v.field("isAuomated", isAuomated);
  v.field("rotationYAxis", rotationYAxis);
  v.field("rotationXAxis", rotationXAxis);
  v.field("velocityX", velocityX);
  v.field("velocityY", velocityY);
  v.field("ClockwiseRotation", ClockwiseRotation);
  v.field("dragging", dragging);
}

}  // namespace rf
