#include <algorithm>

#include "engine/core/GameObject.hpp"
#include "engine/core/Time.hpp"
#include "engine/physics/PhysicsWorldImpl.hpp"

namespace rf {

void PhysicsWorld::physicsStep(World&) {
  // Bodies are moved by code: their velocity is what they travelled since the last step.
  for (RigidBody* b : impl_->bodies) {
    const Vec3 now = b->transform().position();
    b->velocity_ = b->hasLastPosition_ ? (now - b->lastPosition_) / Time::kPhysicsStep : Vec3(0.0f);
    b->lastPosition_ = now;
    b->hasLastPosition_ = true;
  }
  const std::vector<Impl::Event> events = impl_->changes(findOverlaps(impl_->activeProxies()));
  for (const Impl::Event& e : events) impl_->apply(e);
}

std::vector<PhysicsWorld::Impl::Event> PhysicsWorld::Impl::changes(
    const std::vector<OverlapPair>& overlaps) const {
  std::vector<Event> ends, continues, begins;
  auto known = contacts.begin();
  auto found = overlaps.begin();
  // Both lists are sorted by key: walk them side by side.
  while (known != contacts.end() || found != overlaps.end()) {
    if (found == overlaps.end() || (known != contacts.end() && known->first < found->key)) {
      ends.push_back({Event::Kind::End, known->first, known->second});
      ++known;
    } else if (known == contacts.end() || found->key < known->first) {
      begins.push_back({Event::Kind::Begin, found->key, {0, found->trigger}});
      ++found;
    } else {
      if (known->second.trigger) continues.push_back({Event::Kind::Continue, known->first, known->second});
      ++known;
      ++found;
    }
  }
  auto oldestFirst = [](const Event& x, const Event& y) { return x.contact.serial < y.contact.serial; };
  std::sort(ends.begin(), ends.end(), oldestFirst);
  std::sort(continues.begin(), continues.end(), oldestFirst);
  std::vector<Event> all = std::move(ends);
  all.insert(all.end(), continues.begin(), continues.end());
  all.insert(all.end(), begins.begin(), begins.end());
  return all;
}

void PhysicsWorld::Impl::apply(const Event& e) {
  switch (e.kind) {
    case Event::Kind::End:
      // Already ended if a callback deactivated or destroyed one side meanwhile.
      if (!hasContact(e.key, e.contact.serial)) return;
      contacts.erase(e.key);
      if (e.contact.trigger) deliverPair(ContactHook::TriggerEnd, e.key, std::nullopt);
      return;
    case Event::Kind::Continue:
      if (hasContact(e.key, e.contact.serial))
        deliverPair(ContactHook::TriggerContinue, e.key, e.contact.serial);
      return;
    case Event::Kind::Begin: {
      const Collider* a = find(e.key.a);
      const Collider* b = find(e.key.b);
      if (!a || !b || !a->gameObject().activeInScene() || !b->gameObject().activeInScene()) return;
      if (contacts.contains(e.key)) return;
      const uint64_t serial = nextSerial++;
      contacts[e.key] = {serial, e.contact.trigger};
      deliverPair(e.contact.trigger ? ContactHook::TriggerBegin : ContactHook::CollisionBegin, e.key, serial);
      return;
    }
  }
}

void PhysicsWorld::Impl::deliverPair(ContactHook hook, const PairKey& key, std::optional<uint64_t> serial) {
  auto valid = [&] { return find(key.a) && find(key.b) && (!serial || hasContact(key, *serial)); };
  if (valid()) deliverToSide(hook, *find(key.a), *find(key.b), valid);
  if (valid()) deliverToSide(hook, *find(key.b), *find(key.a), valid);
}

}  // namespace rf
