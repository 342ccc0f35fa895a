#include "engine/core/GameObject.hpp"
#include "engine/physics/Geometry.hpp"
#include "engine/physics/Physics.hpp"

namespace rf {

RigidBody* Collider::attachedRigidBody() const {
  // Both counts only grow, so their sum moves whenever either does.
  const uint64_t stamp = gameObject().world().parentChanges() + RigidBody::changes();
  if (stamp != bodyStamp_) {
    body_ = gameObject().getInParents<RigidBody>();
    bodyStamp_ = stamp;
  }
  return body_;
}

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
