#pragma once
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/Math.hpp"

namespace rf {

class GameObject;

// Position, rotation and scale relative to the parent. The world matrix and
// rotation are derived on demand from the parent chain and remembered until this
// transform or one above it changes.
class Transform {
 public:
  explicit Transform(GameObject& owner) : owner_(owner) {}
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  GameObject& gameObject() const { return owner_; }

  Vec3 localPosition() const { return localPosition_; }
  void setLocalPosition(Vec3 p) {
    localPosition_ = p;
    movedHere();
  }
  Quat localRotation() const { return localRotation_; }
  void setLocalRotation(const Quat& q) {
    localRotation_ = glm::normalize(q);
    turnedHere();
  }
  Vec3 localEuler() const { return eulerFromQuat(localRotation_); }
  void setLocalEuler(Vec3 degrees) {
    localRotation_ = quatFromEuler(degrees);
    turnedHere();
  }
  Vec3 localScale() const { return localScale_; }
  void setLocalScale(Vec3 s) {
    localScale_ = s;
    movedHere();
  }

  Vec3 position() const;
  void setPosition(Vec3 world);
  Quat rotation() const;
  void setRotation(const Quat& world);
  Vec3 euler() const { return eulerFromQuat(rotation()); }
  void setEuler(Vec3 degrees) { setRotation(quatFromEuler(degrees)); }
  Vec3 lossyScale() const;

  Vec3 forward() const { return rotation() * Vec3(0, 0, 1); }
  Vec3 right() const { return rotation() * Vec3(1, 0, 0); }
  Vec3 up() const { return rotation() * Vec3(0, 1, 0); }

  // The remembered matrices themselves: good until this transform or one above it changes.
  const Mat4& localMatrix() const;
  const Mat4& worldMatrix() const;
  // Moves on whenever the world matrix may have changed since it was last read, so
  // a value derived from it stays good while the count stands.
  uint64_t poseCount() const { return poseCount_; }
  Vec3 transformPoint(Vec3 local) const;
  Vec3 inverseTransformPoint(Vec3 world) const;
  Vec3 transformDirection(Vec3 local) const { return rotation() * local; }

  void translate(Vec3 delta) {
    localPosition_ += delta;
    movedHere();
  }
  void rotate(Vec3 eulerDegrees) { rotate(quatFromEuler(eulerDegrees)); }
  // The same turn given as a rotation, for a caller that turns many transforms alike.
  void rotate(const Quat& turn) {
    localRotation_ = turned(localRotation_, turn);
    turnedHere();
  }

  // Counts the changes that may alter how far this transform's tree reaches, kept
  // at the tree's root: a move or a scale of a transform below the root, a child
  // come or gone, an object in the tree shown, hidden or given a component. Turns
  // are not counted (a spinning wheel reaches as far at every angle), nor the root's
  // own moves. Whoever remembers a tree's extent looks again once the count moved.
  uint64_t treeEdits() const { return treeEdits_; }
  // Moves the count of this transform's root on. Code that changes a drawn mesh's
  // size or offset after the frame it was made in calls it on the mesh's object.
  void treeChanged();

  Transform* parent() const { return parent_; }
  // Keeps the world pose unless worldPositionStays is false.
  void setParent(Transform* parent, bool worldPositionStays = true);
  size_t childCount() const { return children_.size(); }
  Transform* child(size_t index) const { return index < children_.size() ? children_[index] : nullptr; }
  const std::vector<Transform*>& children() const { return children_; }
  Transform* findChild(std::string_view name) const;
  Transform* root();
  bool isDescendantOf(const Transform* ancestor) const;

 private:
  friend class GameObject;
  friend class World;
  void detachChild(Transform* child);
  // glm::normalize(from * turn). Transforms often turn alike one after another (the
  // wheels of a car, from the same rotation by the same angle), so the last answer is
  // kept: the same bits in give the same bits out.
  static Quat turned(const Quat& from, const Quat& turn);
  // The remembered world values of this transform and all below it are out of date:
  // the matrix after a move or a scale, the matrix and the rotation after a turn.
  // A transform whose value is out of date has all of its descendants out of date too.
  void moved();
  void turned();
  // The same after a change of this transform's own values: its local matrix goes too.
  void movedHere() {
    localStale_ = true;
    if (parent_) treeChanged();
    moved();
  }
  void turnedHere() {
    localStale_ = true;
    turned();
  }

  GameObject& owner_;
  Vec3 localPosition_{0.0f};
  Quat localRotation_ = identityRotation();
  Vec3 localScale_{1.0f};
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
  mutable Mat4 local_{1.0f};
  mutable Mat4 world_{1.0f};
  mutable Quat worldRotation_ = identityRotation();
  mutable bool localStale_ = true;
  mutable bool worldStale_ = true;
  mutable bool rotationStale_ = true;
  uint64_t poseCount_ = 1;
  uint64_t treeEdits_ = 0;
};

}  // namespace rf
