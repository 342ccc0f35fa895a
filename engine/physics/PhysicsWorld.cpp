/*
 * Keeps the colliders, rigid bodies and contacts a physics step works on, and keeps them
 * consistent when hooks add or remove some midway. Registration gives a collider an id, a slot
 * name and a rank, and files it as active or dormant. Removal takes its contacts out of the table
 * first and gives up its slot last. A contact that ended is known by its dead slot name, which
 * settle and takeContactsOf use to drop it from the table. gatherProxies turns the active
 * colliders into the sweep's input.
 */
#include <algorithm>

#include "engine/core/GameObject.hpp"
#include "engine/physics/Geometry.hpp"
#include "engine/physics/PhysicsWorldImpl.hpp"

namespace rf {

PhysicsWorld::PhysicsWorld(World& world) : world_(world), impl_(new Impl) {
  world_.addSubsystem(*this);
  world_.provide<PhysicsWorld>(this);
}

PhysicsWorld::~PhysicsWorld() {
  world_.removeSubsystem(*this);
  // Withdrawn only while this world is still the one provided, so a world that took its place
  // keeps the service.
  if (world_.service<PhysicsWorld>() == this) world_.provide<PhysicsWorld>(nullptr);
  // Colliders and bodies can outlive the world, so their back pointers are cleared before impl_
  // goes. No end hooks run here.
  for (auto* list : {&impl_->colliders, &impl_->dormant})
    for (auto& e : *list) e.collider->physics_ = nullptr, e.collider->id_ = 0;
  for (RigidBody* b : impl_->bodies) b->physics_ = nullptr;
  delete impl_;
}

size_t PhysicsWorld::colliderCount() const { return impl_->colliders.size() + impl_->dormant.size(); }
size_t PhysicsWorld::contactCount() const { return impl_->contactSlots.liveCount(); }

void PhysicsWorld::add(Collider& c) {
  if (c.physics_) return;
  c.physics_ = this;
  // Ids only grow and are not used again, which is why appending keeps `registry` in id order.
  c.id_ = impl_->nextId++;
  c.ref_ = impl_->colliderSlots.acquire();
  // Needs the slot just acquired: `tracked` is indexed by it.
  impl_->track(c);
  (c.gameObject().activeInScene() ? impl_->colliders : impl_->dormant).push_back({c.id_, &c});
  // The newest id is the highest, so its place is last.
  c.rank_ = static_cast<uint32_t>(impl_->registry.size());
  impl_->registry.push_back(&c);
}

void PhysicsWorld::remove(Collider& c) {
  if (c.physics_ != this) return;
  endContacts(c);  // still registered, so the other side can be told about it
  // A hook run by endContacts may have removed `c` already; forget then finds physics_ changed and
  // does nothing.
  forget(c);
}

void PhysicsWorld::activationChanged(Collider& c, bool activeInScene) {
  if (c.physics_ != this) return;
  // Filed by the object's state itself, not by the news: a hook that ran in between
  // may have changed it again, and its own news comes later or has come already.
  impl_->file(c);
  if (!activeInScene) endContacts(c);
}

void PhysicsWorld::forget(Collider& c) {
  if (c.physics_ != this) return;
  // The taken contacts are dropped without telling the other side; remove calls endContacts first
  // for that.
  impl_->takeContactsOf(c);
  for (auto* list : {&impl_->colliders, &impl_->dormant})
    std::erase_if(*list, [&](const Impl::Entry& e) { return e.id == c.id_; });
  std::erase(impl_->registry, &c);
  // Ranks behind the gap are now one too high: with ids 1, 2, 3 at ranks 0, 1, 2, removing 2
  // leaves 3 at place 1 still ranked 2.
  impl_->ranksStale = true;
  impl_->colliderSlots.release(c.ref_);
  c.physics_ = nullptr;
  c.id_ = 0;
  c.ref_ = {};
}

void PhysicsWorld::endContacts(Collider& c) {
  // Copied because a hook below may remove `c`, which sets its id to 0.
  const uint64_t id = c.id_;
  for (const auto& [key, contact] : impl_->takeContactsOf(c)) {
    // A solid pair has no end hook: it is simply forgotten.
    if (!contact.trigger) continue;
    // For key (3, 7) and `c` with id 7, key.a is not `c`, so the other side is `a`.
    const bool otherIsB = key.a == id;
    Collider& other = otherIsB ? *contact.b : *contact.a;
    const SlotRef self = otherIsB ? contact.refA : contact.refB,
                  otherRef = otherIsB ? contact.refB : contact.refA;
    // Asked by name before each delivery, since an earlier hook in this loop may have removed
    // either collider. The taken contacts are a separate list, so such a removal does not disturb
    // the loop.
    auto bothLive = [&] { return impl_->colliderSlots.live(self) && impl_->colliderSlots.live(otherRef); };
    if (bothLive()) deliverToSide<ContactHook::TriggerEnd>(other, c, bothLive);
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
  // The entry itself stays where it is; from here on its name reads as dead, and the caller erases
  // it or leaves it for settle.
  contactSlots.release(c.self);
  --c.a->contacts_;
  --c.b->contacts_;
}

// Merges two lists sorted by key in one pass and skips the dead. If (1,2) ended and began again in
// the same step, the dead entry in `contacts` and the live one in `fresh` meet here and only the
// live one is kept.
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
  // Swapped rather than copied, so the old table's storage serves the next merge.
  contacts.swap(merged);
  fresh.clear();
  tombstones = 0;
}

std::vector<PhysicsWorld::Impl::ContactEntry> PhysicsWorld::Impl::takeContactsOf(const Collider& c) {
  std::vector<ContactEntry> taken;
  if (c.contacts_ == 0) return taken;
  const uint64_t id = c.id_;
  // Has side effects, so it relies on erase_if asking once per entry. Dead entries go too but are
  // not reported as taken.
  auto take = [&](const ContactEntry& e) {
    if (!contactSlots.live(e.second.self)) return true;  // ended earlier this step
    if (e.first.a != id && e.first.b != id) return false;
    release(e.second);
    taken.push_back(e);
    return true;
  };
  std::erase_if(contacts, take);
  std::erase_if(fresh, take);
  // Both lists were just cleared of dead entries, so none are left to count.
  tombstones = 0;
  // The table is ordered by key, so creation order has to be restored.
  std::sort(taken.begin(), taken.end(),
            [](const auto& x, const auto& y) { return x.second.serial < y.second.serial; });
  return taken;
}

void PhysicsWorld::Impl::numberRanks() {
  for (size_t i = 0; i < registry.size(); ++i) registry[i]->rank_ = static_cast<uint32_t>(i);
  ranksStale = false;
}

void PhysicsWorld::Impl::track(const Collider& c) {
  if (c.ref_.index >= tracked.size()) tracked.resize(c.ref_.index + 1);
  // A slot is used again after its collider leaves; without the reset the newcomer could inherit
  // the old bounds and body.
  tracked[c.ref_.index] = {};
  tracked[c.ref_.index].transform = &c.gameObject().transform();
}

void PhysicsWorld::Impl::gatherProxies(uint64_t bodyStamp) {
  if (ranksStale) numberRanks();
  // Every field of every proxy is written below: sized, not cleared and built again.
  proxies.resize(colliders.size());
  Proxy* p = proxies.data();
  for (const Entry& e : colliders) {
    const Collider& c = *e.collider;
    Tracked& t = tracked[c.ref_.index];
    // Taken as Collider::worldBounds takes them, so the two agree bit for bit.
    if (t.pose != t.transform->poseCount() || t.center != c.center || t.size != c.size) {
      t.bounds = orientedBoxBounds(t.transform->worldMatrix(), c.center, c.size);
      t.center = c.center;
      t.size = c.size;
      t.pose = t.transform->poseCount();
    }
    // The walk up the parents is repeated only once the stamp has moved; until then the body found
    // last time stands.
    if (t.bodyStamp != bodyStamp) {
      t.body = c.gameObject().getInParents<RigidBody>();
      t.bodyStamp = bodyStamp;
    }
    p->id = e.id;
    p->bounds = t.bounds;
    p->body = t.body;
    p->trigger = c.isTrigger;
    p->collider = e.collider;
    p->rank = c.rank_;
    ++p;
  }
}

// Rebuilds the list from `proxies` alone, so it has to run before any collider is added or filed
// after the gather: one that came since would be lost.
void PhysicsWorld::Impl::keepSweepOrder() {
  colliders.clear();
  for (const Proxy& p : proxies) colliders.push_back({p.id, p.collider});
}

void PhysicsWorld::Impl::file(Collider& c) {
  const bool active = c.gameObject().activeInScene();
  std::vector<Entry>& from = active ? dormant : colliders;
  const auto it = std::find_if(from.begin(), from.end(), [&](const Entry& e) { return e.collider == &c; });
  if (it == from.end()) return;  // already where it belongs
  (active ? colliders : dormant).push_back(*it);
  // The push went to the other list, so `it` is still valid. Erasing in place keeps the rest in
  // sweep order.
  from.erase(it);
}

}  // namespace rf
