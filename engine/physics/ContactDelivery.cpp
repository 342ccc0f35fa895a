/*
 * Calls one contact hook on the behaviours of a collider's object, then on those of its rigid
 * body's object, from a list taken before the first call.
 */
#include "engine/physics/ContactDelivery.hpp"

#include <utility>
#include <vector>

#include "engine/core/Behaviour.hpp"
#include "engine/core/GameObject.hpp"

namespace rf {

namespace {

using Target = std::pair<Behaviour*, ObjRef>;

void collect(GameObject& object, std::vector<Target>& out) {
  for (Behaviour* b : object.getAll<Behaviour>()) out.emplace_back(b, ObjRef(object));
}

void call(ContactHook hook, Behaviour& b, Collider& other) {
  switch (hook) {
    case ContactHook::TriggerBegin: b.onTriggerBegin(other); break;
    case ContactHook::TriggerContinue: b.onTriggerContinue(other); break;
    case ContactHook::TriggerEnd: b.onTriggerEnd(other); break;
    case ContactHook::CollisionBegin: b.onCollisionBegin(other); break;
  }
}

}  // namespace

void deliverToSide(ContactHook hook, Collider& self, Collider& other,
                   const std::function<bool()>& stillValid) {
  std::vector<Target> targets;
  collect(self.gameObject(), targets);
  // A body on the collider's own object adds nothing, or its behaviours would be called twice:
  // with two of them, four targets instead of two.
  if (RigidBody* body = self.attachedRigidBody(); body && &body->gameObject() != &self.gameObject())
    collect(body->gameObject(), targets);
  for (auto& [behaviour, object] : targets) {
    // A callback may end the contact, which drops the targets still waiting, those on the body's
    // object included.
    if (!stillValid()) return;
    // Behaviours live as long as their object, and objects are freed only by destruction.
    if (object && behaviour->isActiveAndEnabled()) call(hook, *behaviour, other);
  }
}

}  // namespace rf
