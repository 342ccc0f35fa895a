/*
 * Remembers a collider's rigid body and world bounds, and registers colliders and bodies with the
 * world's physics service, if there is one, as they attach, detach and die.
 */
#include "engine/core/GameObject.hpp"
#include "engine/physics/Geometry.hpp"
#include "engine/physics/Physics.hpp"

namespace rf {

RigidBody* Collider::findRigidBody(uint64_t stamp) const {
  // A null result is kept under the stamp too, so a collider without a body does not search again
  // until the stamp moves.
  body_ = gameObject().getInParents<RigidBody>();
  bodyStamp_ = stamp;
  return body_;
}

Aabb Collider::worldBounds() const {
  const Transform& t = gameObject().transform();
  if (boundsPose_ == t.poseCount() && boundsCenter_ == center && boundsSize_ == size) return bounds_;
  bounds_ = orientedBoxBounds(t.worldMatrix(), center, size);
  boundsCenter_ = center;
  boundsSize_ = size;
  boundsPose_ = t.poseCount();  // read after worldMatrix(), which may bring it up to date
  return bounds_;
}

Collider::~Collider() {
  if (physics_) physics_->forget(*this);
}

void Collider::onAttach() {
  if (auto* physics = world().service<PhysicsWorld>()) physics->add(*this);
}

void Collider::onActivation(bool activeInScene) {
  if (physics_) physics_->activationChanged(*this, activeInScene);
}

void Collider::onDetach() {
  if (physics_) physics_->remove(*this);
}

RigidBody::~RigidBody() {
  // Moves the stamp, so colliders that remembered this body search again instead of returning a
  // dead pointer.
  ++changes_;
  if (physics_) physics_->forget(*this);
}

void RigidBody::onAttach() {
  ++changes_;
  if (auto* physics = world().service<PhysicsWorld>()) physics->add(*this);
}

void RigidBody::onDetach() {
  ++changes_;
  if (physics_) physics_->remove(*this);
}

}  // namespace rf
