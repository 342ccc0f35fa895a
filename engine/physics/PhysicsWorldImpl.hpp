#pragma once
#include <cstdint>
#include <optional>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/physics/BroadPhase.hpp"
#include "engine/physics/ContactDelivery.hpp"
#include "engine/physics/Physics.hpp"

namespace rf {

// What a PhysicsWorld keeps between steps. Colliders are reached by id, never reused,
// so a callback that removes one leaves nothing dangling behind.
struct PhysicsWorld::Impl {
  struct Entry {
    uint64_t id = 0;
    Collider* collider = nullptr;
  };
  struct Contact {
    uint64_t serial = 0;  // creation order
    bool trigger = false;
    // The two colliders, lower id first: registered for as long as the contact lasts,
    // since removing a collider takes its contacts.
    Collider* a = nullptr;
    Collider* b = nullptr;
  };
  using ContactEntry = std::pair<PairKey, Contact>;
  // A change found by a step, applied only when its turn comes: earlier callbacks
  // may already have ended the contact or removed a collider.
  struct Event {
    enum class Kind { End, Continue, Begin } kind;
    PairKey key;
    Contact contact;
  };

  // In the sweep order of the last step (new ones at the end), so the next step's
  // proxies come nearly sorted.
  std::vector<Entry> colliders;
  std::unordered_map<uint64_t, Collider*> byId;  // the same, found at once
  std::vector<RigidBody*> bodies;                // in registration order
  std::vector<ContactEntry> contacts;            // sorted by key
  uint64_t nextId = 1;
  uint64_t nextSerial = 1;
  // Bumped whenever a contact or a collider goes: a check that passed since the
  // last bump still holds, so deliveries skip the table lookups in between.
  uint64_t contactErasures = 0;
  uint64_t colliderRemovals = 0;
  // The two counts as the step found its changes: while they stand, what it found holds.
  uint64_t erasuresAtCollect = 0;
  uint64_t removalsAtCollect = 0;
  // Buffers a step reuses, so a step allocates nothing once they have grown.
  std::vector<Proxy> proxies;
  std::vector<Entry> inactive;
  std::vector<OverlapPair> overlaps;
  std::vector<Event> events, begins;
  std::vector<std::pair<uint64_t, size_t>> endOrder, continueOrder;  // serial, place in `contacts`

  Collider* find(uint64_t id) const;
  std::vector<ContactEntry>::iterator findContact(const PairKey& key);
  bool hasContact(const PairKey& key, uint64_t serial) const;
  void eraseContact(std::vector<ContactEntry>::iterator it);
  // The contacts that involve `id`, taken out of the table, oldest first.
  std::vector<ContactEntry> takeContactsOf(uint64_t id);
  // Every registered collider whose object is active in the scene, into `proxies`.
  void gatherProxies();
  // `colliders` in the order the sweep sorted `proxies` into, the inactive ones after.
  void keepSweepOrder();

  // Into `events`: ends, then continues (both oldest first), then begins (by key).
  void collectChanges();
  void apply(const Event& event);
  // Both sides of a pair, the lower id first; with a serial, only while that contact lasts.
  // `a` and `b` are the pair's colliders, registered at the time of the call.
  void deliverPair(ContactHook hook, const PairKey& key, std::optional<uint64_t> serial, Collider& a,
                   Collider& b);
};

}  // namespace rf
