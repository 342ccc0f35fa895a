/*
 * Turns local position, rotation and scale into world values and back, working out matrices and
 * rotations only when they are read. Setters mark this transform and everything below it stale
 * through moved() or turned(), and the getters rebuild by asking the parent first, so a fresh
 * value never hangs under a stale one. A change of parent counts as an edit in both the old and
 * the new tree, and the owner is told last.
 */
#include "engine/core/Transform.hpp"

#include <algorithm>
#include <cstring>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/GameObject.hpp"
#include "engine/core/World.hpp"

namespace rf {

const Mat4& Transform::localMatrix() const {
  if (localStale_) {
    Mat4 m = glm::translate(Mat4(1.0f), localPosition_);
    m *= glm::mat4_cast(localRotation_);
    local_ = glm::scale(m, localScale_);
    localStale_ = false;
  }
  return local_;
}

const Mat4& Transform::worldMatrix() const {
  if (worldStale_) {
    world_ = parent_ ? parent_->worldMatrix() * localMatrix() : localMatrix();
    worldStale_ = false;
  }
  return world_;
}

Quat Transform::turned(const Quat& from, const Quat& turn) {
  struct Last {
    Quat from, turn, result;
    bool filled = false;
  };
  static thread_local Last last;
  // Compared bit by bit rather than with ==, so 0.0 and -0.0 count as different and a hit returns
  // exactly what the multiplication would have given.
  if (last.filled && std::memcmp(&last.from, &from, sizeof from) == 0 &&
      std::memcmp(&last.turn, &turn, sizeof turn) == 0)
    return last.result;
  last = {from, turn, glm::normalize(from * turn), true};
  return last.result;
}

void Transform::treeChanged() {
  Transform* t = this;
  while (t->parent_) t = t->parent_;
  ++t->treeEdits_;
}

void Transform::moved() {
  // A stale matrix means all those below are stale too, so the walk stops here. Ten moves between
  // two reads cost one walk and raise poseCount_ once.
  if (worldStale_) return;
  worldStale_ = true;
  ++poseCount_;
  for (Transform* c : children_) c->moved();
}

void Transform::turned() {
  // Comes before the early return because the two flags clear separately: the matrix may have been
  // read while the rotation was still stale, and would otherwise keep its old value.
  moved();
  if (rotationStale_) return;
  rotationStale_ = true;
  for (Transform* c : children_) c->turned();
}

Vec3 Transform::position() const {
  return parent_ ? parent_->transformPoint(localPosition_) : localPosition_;
}

void Transform::setPosition(Vec3 world) {
  localPosition_ = parent_ ? parent_->inverseTransformPoint(world) : world;
  movedHere();
}

Quat Transform::rotation() const {
  if (rotationStale_) {
    worldRotation_ = parent_ ? glm::normalize(parent_->rotation() * localRotation_) : localRotation_;
    rotationStale_ = false;
  }
  return worldRotation_;
}

void Transform::setRotation(const Quat& world) {
  const Quat q = glm::normalize(world);
  localRotation_ = parent_ ? glm::normalize(glm::inverse(parent_->rotation()) * q) : q;
  turnedHere();
}

Vec3 Transform::lossyScale() const { return parent_ ? parent_->lossyScale() * localScale_ : localScale_; }

Vec3 Transform::transformPoint(Vec3 local) const { return Vec3(worldMatrix() * Vec4(local, 1.0f)); }

Vec3 Transform::inverseTransformPoint(Vec3 world) const {
  return Vec3(glm::inverse(worldMatrix()) * Vec4(world, 1.0f));
}

void Transform::setParent(Transform* parent, bool worldPositionStays) {
  if (parent == parent_ || parent == this || (parent && parent->isDescendantOf(this))) return;
  const bool wasActive = owner_.activeInScene();
  // Read before the link changes, since afterwards these getters would answer relative to the new
  // parent.
  const Vec3 pos = position();
  const Quat rot = rotation();
  const Vec3 scale = lossyScale();
  if (parent_) parent_->detachChild(this);
  parent_ = parent;
  owner_.world().parentChanged();
  if (parent_) parent_->children_.push_back(this);
  treeChanged();  // the new tree, or this one standing on its own
  turned();
  if (worldPositionStays) {
    setPosition(pos);
    setRotation(rot);
    const Vec3 ps = parent_ ? parent_->lossyScale() : Vec3(1.0f);
    // A world scale of 4 under a parent scale of 2 becomes 2. Where the parent's scale is 0 there
    // is nothing to divide by, so the world value is taken as it is.
    localScale_ = Vec3(ps.x != 0 ? scale.x / ps.x : scale.x, ps.y != 0 ? scale.y / ps.y : scale.y,
                       ps.z != 0 ? scale.z / ps.z : scale.z);
    movedHere();
  }
  owner_.onParentChanged(wasActive);
}

void Transform::detachChild(Transform* child) {
  children_.erase(std::remove(children_.begin(), children_.end(), child), children_.end());
  treeChanged();
}

Transform* Transform::findChild(std::string_view name) const {
  for (Transform* c : children_)
    if (c->owner_.name() == name) return c;
  return nullptr;
}

Transform* Transform::root() {
  Transform* t = this;
  while (t->parent_) t = t->parent_;
  return t;
}

bool Transform::isDescendantOf(const Transform* ancestor) const {
  for (const Transform* t = parent_; t; t = t->parent_)
    if (t == ancestor) return true;
  return false;
}

}  // namespace rf
