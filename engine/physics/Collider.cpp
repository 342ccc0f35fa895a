#include "engine/core/GameObject.hpp"
#include "engine/physics/Geometry.hpp"
#include "engine/physics/Physics.hpp"

namespace rf {

RigidBody* Collider::attachedRigidBody() const { return gameObject().getInParents<RigidBody>(); }

Aabb Collider::worldBounds() const { return orientedBoxBounds(transform().worldMatrix(), center, size); }

Collider::~Collider() {
  if (physics_) physics_->forget(*this);
}

void Collider::onAttach() {
  if (auto* physics = world().service<PhysicsWorld>()) physics->add(*this);
}

void Collider::onActivation(bool activeInScene) {
  if (!activeInScene && physics_) physics_->deactivated(*this);
}

void Collider::onDetach() {
  if (physics_) physics_->remove(*this);
}

RigidBody::~RigidBody() {
  if (physics_) physics_->forget(*this);
}

void RigidBody::onAttach() {
  if (auto* physics = world().service<PhysicsWorld>()) physics->add(*this);
}

void RigidBody::onDetach() {
  if (physics_) physics_->remove(*this);
}

}  // namespace rf
