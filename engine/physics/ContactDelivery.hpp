#pragma once
#include <functional>

#include "engine/physics/Physics.hpp"

namespace rf {

enum class ContactHook { TriggerBegin, TriggerContinue, TriggerEnd, CollisionBegin };

// Calls `hook` with `other` on every active, enabled behaviour of `self`'s object and,
// when its rigid body lives on another object, of that object too. Callbacks may
// reshape the scene, so `stillValid` is asked before each call and the behaviours are
// held by weak reference.
void deliverToSide(ContactHook hook, Collider& self, Collider& other,
                   const std::function<bool()>& stillValid);

}  // namespace rf
