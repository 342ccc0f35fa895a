#include <algorithm>

#include "engine/core/GameObject.hpp"
#include "engine/physics/PhysicsWorldImpl.hpp"

namespace rf {

PhysicsWorld::PhysicsWorld(World& world) : world_(world), impl_(new Impl) {
  world_.addSubsystem(*this);
  world_.provide<PhysicsWorld>(this);
}

PhysicsWorld::~PhysicsWorld() {
  world_.removeSubsystem(*this);
  if (world_.service<PhysicsWorld>() == this) world_.provide<PhysicsWorld>(nullptr);
  for (auto& e : impl_->colliders) e.collider->physics_ = nullptr, e.collider->id_ = 0;
  for (RigidBody* b : impl_->bodies) b->physics_ = nullptr;
  delete impl_;
}

size_t PhysicsWorld::colliderCount() const { return impl_->colliders.size(); }
size_t PhysicsWorld::contactCount() const { return impl_->contactSlots.liveCount(); }

void PhysicsWorld::add(Collider& c) {
  if (c.physics_) return;
  c.physics_ = this;
  c.id_ = impl_->nextId++;
  c.ref_ = impl_->colliderSlots.acquire();
  impl_->colliders.push_back({c.id_, &c});
}

void PhysicsWorld::remove(Collider& c) {
  if (c.physics_ != this) return;
  endContacts(c);  // still registered, so the other side can be told about it
  forget(c);
}

void PhysicsWorld::deactivated(Collider& c) {
  if (c.physics_ == this) endContacts(c);
}

void PhysicsWorld::forget(Collider& c) {
  if (c.physics_ != this) return;
  impl_->takeContactsOf(c);
  const auto it = std::find_if(impl_->colliders.begin(), impl_->colliders.end(),
                               [&](const Impl::Entry& e) { return e.id == c.id_; });
  if (it != impl_->colliders.end()) impl_->colliders.erase(it);
  impl_->colliderSlots.release(c.ref_);
  c.physics_ = nullptr;
  c.id_ = 0;
  c.ref_ = {};
}

void PhysicsWorld::endContacts(Collider& c) {
  const uint64_t id = c.id_;
  for (const auto& [key, contact] : impl_->takeContactsOf(c)) {
    // A solid pair has no end hook: it is simply forgotten.
    if (!contact.trigger) continue;
    const bool otherIsB = key.a == id;
    Collider& other = otherIsB ? *contact.b : *contact.a;
    const SlotRef self = otherIsB ? contact.refA : contact.refB,
                  otherRef = otherIsB ? contact.refB : contact.refA;
    auto bothLive = [&] { return impl_->colliderSlots.live(self) && impl_->colliderSlots.live(otherRef); };
    if (bothLive()) deliverToSide(ContactHook::TriggerEnd, other, c, bothLive);
  }
}

void PhysicsWorld::add(RigidBody& b) {
  if (b.physics_) return;
  b.physics_ = this;
  b.hasLastPosition_ = false;
  impl_->bodies.push_back(&b);
}

void PhysicsWorld::remove(RigidBody& b) { forget(b); }

void PhysicsWorld::forget(RigidBody& b) {
  if (b.physics_ != this) return;
  std::erase(impl_->bodies, &b);
  b.physics_ = nullptr;
}

// ---------------------------------------------------------------- table

void PhysicsWorld::Impl::release(const Contact& c) {
  contactSlots.release(c.self);
  --c.a->contacts_;
  --c.b->contacts_;
}

void PhysicsWorld::Impl::settle() {
  if (tombstones == 0 && fresh.empty()) return;
  merged.clear();
  auto live = [&](const ContactEntry& c) { return contactSlots.live(c.second.self); };
  auto old = contacts.begin(), added = fresh.begin();
  while (old != contacts.end() || added != fresh.end()) {
    const bool takeOld = added == fresh.end() || (old != contacts.end() && old->first < added->first);
    const ContactEntry& c = takeOld ? *old++ : *added++;
    if (live(c)) merged.push_back(c);
  }
  contacts.swap(merged);
  fresh.clear();
  tombstones = 0;
}

std::vector<PhysicsWorld::Impl::ContactEntry> PhysicsWorld::Impl::takeContactsOf(const Collider& c) {
  std::vector<ContactEntry> taken;
  if (c.contacts_ == 0) return taken;
  const uint64_t id = c.id_;
  auto take = [&](const ContactEntry& e) {
    if (!contactSlots.live(e.second.self)) return true;  // ended earlier this step
    if (e.first.a != id && e.first.b != id) return false;
    release(e.second);
    taken.push_back(e);
    return true;
  };
  std::erase_if(contacts, take);
  std::erase_if(fresh, take);
  tombstones = 0;
  std::sort(taken.begin(), taken.end(),
            [](const auto& x, const auto& y) { return x.second.serial < y.second.serial; });
  return taken;
}

void PhysicsWorld::Impl::gatherProxies() {
  proxies.clear();
  inactive.clear();
  for (const Entry& e : colliders) {
    Collider& c = *e.collider;
    if (!c.gameObject().activeInScene()) {
      inactive.push_back(e);
      continue;
    }
    proxies.push_back({e.id, c.worldBounds(), c.attachedRigidBody(), c.isTrigger, &c});
  }
}

void PhysicsWorld::Impl::keepSweepOrder() {
  colliders.clear();
  for (const Proxy& p : proxies) colliders.push_back({p.id, p.collider});
  colliders.insert(colliders.end(), inactive.begin(), inactive.end());
}

}  // namespace rf
