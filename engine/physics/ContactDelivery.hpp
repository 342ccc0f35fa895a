#pragma once
#include <cstddef>
#include <vector>

#include "engine/core/Behaviour.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/physics/Physics.hpp"

namespace rf {

enum class ContactHook { TriggerBegin, TriggerContinue, TriggerEnd, CollisionBegin };

namespace contact_detail {

inline void call(ContactHook hook, Behaviour& b, Collider& other) {
  switch (hook) {
    case ContactHook::TriggerBegin:
      b.onTriggerBegin(other);
      break;
    case ContactHook::TriggerContinue:
      b.onTriggerContinue(other);
      break;
    case ContactHook::TriggerEnd:
      b.onTriggerEnd(other);
      break;
    case ContactHook::CollisionBegin:
      b.onCollisionBegin(other);
      break;
  }
}

}  // namespace contact_detail

// Calls `hook` with `other` on every active, enabled behaviour of `self`'s object and,
// when its rigid body lives on another object, of that object too. Callbacks may
// reshape the scene, so `stillValid()` is asked before each call and the objects are
// held by weak reference. The list of behaviours is taken before the first call.
template <class StillValid>
void deliverToSide(ContactHook hook, Collider& self, Collider& other, const StillValid& stillValid) {
  GameObject& own = self.gameObject();
  RigidBody* body = self.attachedRigidBody();
  GameObject* bodyObject = body && &body->gameObject() != &own ? &body->gameObject() : nullptr;
  const std::vector<Behaviour*>& first = own.behaviours();
  const size_t firstCount = first.size();
  const size_t count = firstCount + (bodyObject ? bodyObject->behaviours().size() : 0);
  if (count == 0) return;
  // Most objects carry a handful of behaviours: no allocation for them.
  constexpr size_t kInline = 16;
  Behaviour* inlineTargets[kInline];
  std::vector<Behaviour*> heapTargets;
  Behaviour** targets = inlineTargets;
  if (count > kInline) {
    heapTargets.resize(count);
    targets = heapTargets.data();
  }
  for (size_t i = 0; i < firstCount; ++i) targets[i] = first[i];
  if (bodyObject)
    for (size_t i = firstCount; i < count; ++i) targets[i] = bodyObject->behaviours()[i - firstCount];
  const ObjRef ownRef(own), bodyRef(bodyObject);
  for (size_t i = 0; i < count; ++i) {
    if (!stillValid()) return;
    // Behaviours live as long as their object, and objects are freed only by destruction.
    const bool objectLive = i < firstCount ? static_cast<bool>(ownRef) : static_cast<bool>(bodyRef);
    if (objectLive && targets[i]->isActiveAndEnabled()) contact_detail::call(hook, *targets[i], other);
  }
}

}  // namespace rf
