#include <algorithm>

#include "engine/core/Check.hpp"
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
  impl_->gatherProxies(world_.parentChanges() + RigidBody::changes());
  findOverlaps(impl_->proxies, impl_->overlaps);
  impl_->keepSweepOrder();
  impl_->collectChanges();
  // Callbacks never reach a step, so the buffer stays as it is while they run.
  for (const Impl::Event& e : impl_->events) impl_->apply(e);
  impl_->settle();
  if constexpr (kValidate) impl_->validateContacts();
}

void PhysicsWorld::Impl::collectChanges() {
  events.clear();
  begins.clear();
  size_t known = 0;
  auto found = overlaps.begin();
  // Both lists are sorted by key: walk them side by side. Ends and continues are
  // marked by place in the table, which stands until the callbacks.
  while (known < contacts.size() || found != overlaps.end()) {
    if (found == overlaps.end() || (known < contacts.size() && contacts[known].first < found->key)) {
      mark(known, Found::Ends);
      ++known;
    } else if (known == contacts.size() || found->key < contacts[known].first) {
      // No callback has run yet this step, so the sweep's colliders are all there to name.
      begins.push_back({Event::Kind::Begin,
                        found->key,
                        {0, found->trigger, found->a, found->b, found->a->ref_, found->b->ref_, {}}});
      ++found;
    } else {
      if (contacts[known].second.trigger) mark(known, Found::Continues);
      ++known;
      ++found;
    }
  }
  orderMarked();
  for (size_t at : endOrder) events.push_back({Event::Kind::End, contacts[at].first, contacts[at].second});
  for (size_t at : continueOrder)
    events.push_back({Event::Kind::Continue, contacts[at].first, contacts[at].second});
  events.insert(events.end(), begins.begin(), begins.end());
}

void PhysicsWorld::Impl::mark(size_t place, Found what) {
  const uint32_t slot = contacts[place].second.self.index;
  if (slot >= marks.size()) {
    marks.resize(slot + 1, Found::Nothing);
    placeOf.resize(slot + 1);
  }
  marks[slot] = what;
  placeOf[slot] = place;
}

void PhysicsWorld::Impl::orderMarked() {
  endOrder.clear();
  continueOrder.clear();
  size_t kept = 0;
  for (const SlotRef ref : bySerial) {
    if (!contactSlots.live(ref)) continue;
    bySerial[kept++] = ref;
    if (ref.index >= marks.size()) continue;
    Found& what = marks[ref.index];
    if (what == Found::Ends) endOrder.push_back(placeOf[ref.index]);
    if (what == Found::Continues) continueOrder.push_back(placeOf[ref.index]);
    what = Found::Nothing;
  }
  bySerial.resize(kept);
}

bool PhysicsWorld::Impl::holds(const std::vector<ContactEntry>& table, const PairKey& key) const {
  const auto it = std::lower_bound(table.begin(), table.end(), key,
                                   [](const ContactEntry& c, const PairKey& k) { return c.first < k; });
  return it != table.end() && it->first == key && contactSlots.live(it->second.self);
}

void PhysicsWorld::Impl::apply(const Event& e) {
  switch (e.kind) {
    case Event::Kind::End: {
      // Already ended if a callback deactivated or destroyed one side meanwhile.
      if (!contactSlots.live(e.contact.self)) return;
      release(e.contact);
      ++tombstones;
      if (e.contact.trigger) deliverPair<ContactHook::TriggerEnd>(e.contact, std::nullopt);
      return;
    }
    case Event::Kind::Continue:
      if (contactSlots.live(e.contact.self))
        deliverPair<ContactHook::TriggerContinue>(e.contact, e.contact.self);
      return;
    case Event::Kind::Begin: {
      // A live name still names the collider the sweep saw.
      if (!colliderSlots.live(e.contact.refA) || !colliderSlots.live(e.contact.refB)) return;
      Collider* a = e.contact.a;
      Collider* b = e.contact.b;
      if (!a->gameObject().activeInScene() || !b->gameObject().activeInScene()) return;
      if (holds(contacts, e.key) || holds(fresh, e.key)) return;
      Contact contact = e.contact;
      contact.serial = nextSerial++;
      contact.self = contactSlots.acquire();
      ++a->contacts_;
      ++b->contacts_;
      // Begins come in key order, so `fresh` stays sorted.
      fresh.push_back({e.key, contact});
      bySerial.push_back(contact.self);
      if (e.contact.trigger)
        deliverPair<ContactHook::TriggerBegin>(contact, contact.self);
      else
        deliverPair<ContactHook::CollisionBegin>(contact, contact.self);
      return;
    }
  }
}

template <ContactHook hook>
void PhysicsWorld::Impl::deliverPair(const Contact& pair, std::optional<SlotRef> contact) {
  // Callbacks may end the contact or remove either collider; a contact in the table
  // implies both colliders are registered, since removing one takes its contacts.
  auto valid = [&] {
    if (contact) return contactSlots.live(*contact);
    return colliderSlots.live(pair.refA) && colliderSlots.live(pair.refB);
  };
  deliverToSide<hook>(*pair.a, *pair.b, valid);
  if (valid()) deliverToSide<hook>(*pair.b, *pair.a, valid);
}

void PhysicsWorld::Impl::validateContacts() const {
  RF_ASSERT(contactSlots.liveCount() == contacts.size(), "a contact left the table but kept its name");
  RF_ASSERT(colliderSlots.liveCount() == colliders.size() + dormant.size(),
            "a collider left the lists but kept its name");
  for (const Entry& e : colliders)
    RF_ASSERT(e.collider->gameObject().activeInScene(), "a collider of an inactive object is swept");
  for (const Entry& e : dormant)
    RF_ASSERT(!e.collider->gameObject().activeInScene(), "a collider of an active object is left out");
  RF_ASSERT(
      static_cast<size_t>(std::count_if(bySerial.begin(), bySerial.end(),
                                        [&](SlotRef r) { return contactSlots.live(r); })) == contacts.size(),
      "a contact is missing from the creation order, or is in it twice");
  size_t counted = 0;
  for (const Entry& e : colliders) counted += e.collider->contacts_;
  for (const Entry& e : dormant) counted += e.collider->contacts_;
  RF_ASSERT(counted == 2 * contacts.size(), "a collider's count of contacts is off");
  for (size_t i = 0; i < contacts.size(); ++i) {
    const auto& [key, c] = contacts[i];
    RF_ASSERT(i == 0 || contacts[i - 1].first < key,
              "the contact table is out of order or holds a pair twice");
    RF_ASSERT(key.a < key.b, "a contact's pair is not lower id first");
    RF_ASSERT(contactSlots.live(c.self), "a contact in the table has a stale name");
    RF_ASSERT(colliderSlots.live(c.refA) && colliderSlots.live(c.refB),
              "a contact outlived one of its colliders");
    RF_ASSERT(c.a->id_ == key.a && c.b->id_ == key.b, "a contact names colliders other than its pair");
    RF_ASSERT(c.a->physics_ && c.b->physics_, "a contact's collider is not registered");
  }
}

}  // namespace rf
