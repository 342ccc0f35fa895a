#pragma once
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/World.hpp"
#include "engine/physics/Slots.hpp"

namespace rf {

class PhysicsWorld;
class RigidBody;

struct Aabb {
  Vec3 min{0.0f};
  Vec3 max{0.0f};
  bool overlaps(const Aabb& o) const {
    return min.x <= o.max.x && max.x >= o.min.x && min.y <= o.max.y && max.y >= o.min.y && min.z <= o.max.z &&
           max.z >= o.min.z;
  }
};

// A box volume in the object's local space. A trigger reports contacts
// (begin / continue / end); a solid box reports collision begin.
class Collider : public Component {
 public:
  std::string_view typeName() const override { return "Collider"; }
  Vec3 center{0.0f};
  Vec3 size{1.0f};
  bool isTrigger = false;

  // The first rigid body on this object or above it, if any. Remembered until an
  // object changes parent or a rigid body comes or goes.
  RigidBody* attachedRigidBody() const;
  // The world-space box that encloses the rotated, scaled volume. Remembered while
  // neither the transform nor the volume changes: most of a road stands still.
  Aabb worldBounds() const;

  ~Collider() override;
  void onAttach() override;
  void onActivation(bool activeInScene) override;
  void onDetach() override;

 private:
  friend class PhysicsWorld;
  PhysicsWorld* physics_ = nullptr;  // the world it is registered with, if any
  uint64_t id_ = 0;                  // registration order, never reused: contacts are kept in its order
  uint32_t rank_ = 0;                // its place among the registered colliders, in id order
  SlotRef ref_;                      // names it while registered
  uint32_t contacts_ = 0;            // contacts it is part of: none to look for when 0
  RigidBody* findRigidBody(uint64_t stamp) const;
  mutable RigidBody* body_ = nullptr;
  mutable uint64_t bodyStamp_ = ~uint64_t{0};  // the stamp body_ was found at; none yet
  mutable Aabb bounds_;
  mutable Vec3 boundsCenter_{0.0f}, boundsSize_{0.0f};  // the volume bounds_ was taken of
  mutable uint64_t boundsPose_ = 0;                     // the transform's pose count then; 0: none yet
};

// Marks an object as moved by code. Its velocity is its true motion over the time
// that passed, whether physics steps or frame steps moved it: what the last physics
// step moved it over that step's time, plus what the last frame's frame steps moved
// it over that frame's time. Neither a frame without a physics step nor a step
// between two frames of movement makes it jump.
class RigidBody : public Component {
 public:
  std::string_view typeName() const override { return "RigidBody"; }
  // World units per second.
  Vec3 velocity() const { return velocity_; }

  ~RigidBody() override;
  void onAttach() override;
  void onDetach() override;

  // Moves whenever a rigid body is attached or goes, in any world.
  static uint64_t changes() { return changes_; }

 private:
  friend class PhysicsWorld;
  static inline uint64_t changes_ = 0;
  PhysicsWorld* physics_ = nullptr;
  void measure(Vec3& rate, float seconds);

  Vec3 velocity_{0.0f};
  Vec3 stepVelocity_{0.0f};   // motion made in the last physics step
  Vec3 frameVelocity_{0.0f};  // motion made by the last frame's frame steps
  Vec3 lastPosition_{0.0f};
  bool hasLastPosition_ = false;
};

inline RigidBody* Collider::attachedRigidBody() const {
  // Both counts only grow, so their sum moves whenever either does.
  const uint64_t stamp = gameObject().world().parentChanges() + RigidBody::changes();
  return stamp == bodyStamp_ ? body_ : findRigidBody(stamp);
}

struct RayHit {
  float distance = 0.0f;
  Vec3 point{0.0f};
  Collider* collider = nullptr;
};

// Overlap tests once per physics step (sweep and prune along z), contact
// callbacks to the behaviours on the collider's object and on its rigid
// body's object, and line tests. Provides itself as a service of the world.
class PhysicsWorld : public Subsystem {
 public:
  // Destroy it before its World.
  explicit PhysicsWorld(World& world);
  ~PhysicsWorld() override;
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  void physicsStep(World& world) override;
  void afterFrameSteps(World& world) override;
  // Nearest hit of a line from `origin` along `direction` within `maxDistance`,
  // against colliders whose object's layer bit is set in `layerMask`. Triggers are ignored.
  std::optional<RayHit> raycast(Vec3 origin, Vec3 direction, float maxDistance,
                                uint32_t layerMask = 0xFFFFFFFFu) const;

  size_t colliderCount() const;
  size_t contactCount() const;

  // Called by colliders.
  void add(Collider& c);
  void remove(Collider& c);  // ends its contacts, with end callbacks to the other side
  // Its object went active or inactive in the scene; on going, likewise.
  void activationChanged(Collider& c, bool activeInScene);
  // Called by rigid bodies.
  void add(RigidBody& b);
  void remove(RigidBody& b);

 private:
  friend class Collider;
  friend class RigidBody;
  // Unregisters without callbacks, for components that die with their world.
  void forget(Collider& c);
  void forget(RigidBody& b);
  // Ends every contact of `c` at once; only the other side hears of it.
  void endContacts(Collider& c);

  struct Impl;
  World& world_;
  Impl* impl_;
};

}  // namespace rf
