#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/core/Behaviour.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/physics/Physics.hpp"

namespace rf {

enum class ContactHook { TriggerBegin, TriggerContinue, TriggerEnd, CollisionBegin };

namespace contact_detail {

// Known when the code is built, so a delivery calls the hook straight away.
template <ContactHook hook>
void call(Behaviour& b, Collider& other) {
  if constexpr (hook == ContactHook::TriggerBegin)
    b.onTriggerBegin(other);
  else if constexpr (hook == ContactHook::TriggerContinue)
    b.onTriggerContinue(other);
  else if constexpr (hook == ContactHook::TriggerEnd)
    b.onTriggerEnd(other);
  else
    b.onCollisionBegin(other);
}

// The bit a behaviour sets once its empty default of `hook` has run.
template <ContactHook hook>
constexpr uint8_t emptyBit() {
  if constexpr (hook == ContactHook::TriggerBegin)
    return Behaviour::kTriggerBegin;
  else if constexpr (hook == ContactHook::TriggerContinue)
    return Behaviour::kTriggerContinue;
  else if constexpr (hook == ContactHook::TriggerEnd)
    return Behaviour::kTriggerEnd;
  else
    return Behaviour::kCollisionBegin;
}

// Appends the behaviours of `list` whose `hook` may do something, from `count` on.
inline size_t takeListeners(const std::vector<Behaviour*>& list, uint8_t empty, Behaviour** targets,
                            size_t count) {
  for (Behaviour* b : list)
    if ((b->emptySteps() & empty) == 0) targets[count++] = b;
  return count;
}

}  // namespace contact_detail

// Calls `hook` with `other` on every active, enabled behaviour of `self`'s object and,
// when its rigid body lives on another object, of that object too. Callbacks may
// reshape the scene, so `stillValid()` is asked before each call and the objects are
// held by weak reference. The list of behaviours is taken before the first call; a
// behaviour whose hook turned out to be the empty default is left out of it, and a
// side with nobody left to hear is done at once.
template <ContactHook hook, class StillValid>
void deliverToSide(Collider& self, Collider& other, const StillValid& stillValid) {
  GameObject& own = self.gameObject();
  RigidBody* body = self.attachedRigidBody();
  GameObject* bodyObject = body && &body->gameObject() != &own ? &body->gameObject() : nullptr;
  const std::vector<Behaviour*>& first = own.behaviours();
  const size_t most = first.size() + (bodyObject ? bodyObject->behaviours().size() : 0);
  if (most == 0) return;
  // Most objects carry a handful of behaviours: no allocation for them.
  constexpr size_t kInline = 16;
  Behaviour* inlineTargets[kInline];
  std::vector<Behaviour*> heapTargets;
  Behaviour** targets = inlineTargets;
  if (most > kInline) {
    heapTargets.resize(most);
    targets = heapTargets.data();
  }
  constexpr uint8_t empty = contact_detail::emptyBit<hook>();
  const size_t firstCount = contact_detail::takeListeners(first, empty, targets, 0);
  const size_t count =
      bodyObject ? contact_detail::takeListeners(bodyObject->behaviours(), empty, targets, firstCount)
                 : firstCount;
  if (count == 0) return;
  // Named only where someone listens: a volume without behaviours of its own is common.
  const ObjRef ownRef(firstCount > 0 ? &own : nullptr), bodyRef(count > firstCount ? bodyObject : nullptr);
  for (size_t i = 0; i < count; ++i) {
    if (!stillValid()) return;
    // Behaviours live as long as their object, and objects are freed only by destruction.
    const bool objectLive = i < firstCount ? static_cast<bool>(ownRef) : static_cast<bool>(bodyRef);
    if (objectLive && targets[i]->isActiveAndEnabled()) contact_detail::call<hook>(*targets[i], other);
  }
}

}  // namespace rf
