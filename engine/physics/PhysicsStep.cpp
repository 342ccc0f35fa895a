#include <algorithm>

#include "engine/core/GameObject.hpp"
#include "engine/core/Time.hpp"
#include "engine/physics/PhysicsWorldImpl.hpp"

namespace rf {

// Bodies are moved by code, in physics steps, in frame steps or both. The motion
// since the last look is timed by what made it: a physics step's fixed time, or
// the frame's scaled time for the frame steps. Motion with no time behind it
// (placed while the game stands still) is a jump, not a speed.
void RigidBody::measure(Vec3& rate, float seconds) {
  const Vec3 now = transform().position();
  if (hasLastPosition_ && seconds > 0.0f) rate = (now - lastPosition_) / seconds;
  lastPosition_ = now;
  hasLastPosition_ = true;
  velocity_ = stepVelocity_ + frameVelocity_;
}

void PhysicsWorld::afterFrameSteps(World& world) {
  for (RigidBody* b : impl_->bodies) b->measure(b->frameVelocity_, world.time().frameTime);
}

void PhysicsWorld::physicsStep(World&) {
  for (RigidBody* b : impl_->bodies) b->measure(b->stepVelocity_, Time::kPhysicsStep);
  impl_->gatherProxies();
  findOverlaps(impl_->proxies, impl_->overlaps);
  impl_->keepSweepOrder();
  impl_->collectChanges();
  // Callbacks never reach a step, so the buffer stays as it is while they run.
  for (const Impl::Event& e : impl_->events) impl_->apply(e);
}

void PhysicsWorld::Impl::collectChanges() {
  events.clear();
  begins.clear();
  endOrder.clear();
  continueOrder.clear();
  erasuresAtCollect = contactErasures;
  removalsAtCollect = colliderRemovals;
  size_t known = 0;
  auto found = overlaps.begin();
  // Both lists are sorted by key: walk them side by side. Ends and continues are
  // noted by serial and place in the table, which stands until the callbacks.
  while (known < contacts.size() || found != overlaps.end()) {
    if (found == overlaps.end() || (known < contacts.size() && contacts[known].first < found->key)) {
      endOrder.push_back({contacts[known].second.serial, known});
      ++known;
    } else if (known == contacts.size() || found->key < contacts[known].first) {
      begins.push_back({Event::Kind::Begin, found->key, {0, found->trigger, found->a, found->b}});
      ++found;
    } else {
      if (contacts[known].second.trigger) continueOrder.push_back({contacts[known].second.serial, known});
      ++known;
      ++found;
    }
  }
  // Oldest first; serials are unique, so the order is strict.
  std::sort(endOrder.begin(), endOrder.end());
  std::sort(continueOrder.begin(), continueOrder.end());
  for (const auto& [serial, at] : endOrder)
    events.push_back({Event::Kind::End, contacts[at].first, contacts[at].second});
  for (const auto& [serial, at] : continueOrder)
    events.push_back({Event::Kind::Continue, contacts[at].first, contacts[at].second});
  events.insert(events.end(), begins.begin(), begins.end());
}

void PhysicsWorld::Impl::apply(const Event& e) {
  switch (e.kind) {
    case Event::Kind::End: {
      // Already ended if a callback deactivated or destroyed one side meanwhile.
      const auto it = findContact(e.key);
      if (it == contacts.end() || it->second.serial != e.contact.serial) return;
      const bool noneErasedYet = contactErasures == erasuresAtCollect;
      eraseContact(it);
      if (e.contact.trigger)
        deliverPair(ContactHook::TriggerEnd, e.key, std::nullopt, *e.contact.a, *e.contact.b);
      // An end the step found is never among its continues: those still hold.
      if (noneErasedYet && contactErasures == erasuresAtCollect + 1) erasuresAtCollect = contactErasures;
      return;
    }
    case Event::Kind::Continue:
      // Taken from the table: while nothing was erased since, it is still there.
      if (contactErasures == erasuresAtCollect || hasContact(e.key, e.contact.serial))
        deliverPair(ContactHook::TriggerContinue, e.key, e.contact.serial, *e.contact.a, *e.contact.b);
      return;
    case Event::Kind::Begin: {
      // The sweep's colliders stand while no collider has gone since.
      const bool found = colliderRemovals == removalsAtCollect;
      Collider* a = found ? e.contact.a : find(e.key.a);
      Collider* b = found ? e.contact.b : find(e.key.b);
      if (!a || !b || !a->gameObject().activeInScene() || !b->gameObject().activeInScene()) return;
      const auto it = std::lower_bound(contacts.begin(), contacts.end(), e.key,
                                       [](const ContactEntry& c, const PairKey& k) { return c.first < k; });
      if (it != contacts.end() && it->first == e.key) return;
      const uint64_t serial = nextSerial++;
      contacts.insert(it, {e.key, {serial, e.contact.trigger, a, b}});
      deliverPair(e.contact.trigger ? ContactHook::TriggerBegin : ContactHook::CollisionBegin, e.key, serial,
                  *a, *b);
      return;
    }
  }
}

void PhysicsWorld::Impl::deliverPair(ContactHook hook, const PairKey& key, std::optional<uint64_t> serial,
                                     Collider& a, Collider& b) {
  // Called right after apply() checked the pair, so both colliders are registered. A
  // contact in the table implies that too: removing a collider takes its contacts. The
  // counters let a check stand until something is taken away.
  uint64_t seenContacts = contactErasures, seenColliders = colliderRemovals;
  auto valid = [&] {
    if (serial) {
      if (seenContacts == contactErasures) return true;
      if (!hasContact(key, *serial)) return false;
      seenContacts = contactErasures;
      return true;
    }
    if (seenColliders == colliderRemovals) return true;
    if (!find(key.a) || !find(key.b)) return false;
    seenColliders = colliderRemovals;
    return true;
  };
  // While both are registered, an id keeps naming the same collider.
  deliverToSide(hook, a, b, valid);
  if (valid()) deliverToSide(hook, b, a, valid);
}

}  // namespace rf
