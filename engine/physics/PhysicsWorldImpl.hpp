#pragma once
#include <cstdint>
#include <map>
#include <optional>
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
  };
  // A change found by a step, applied only when its turn comes: earlier callbacks
  // may already have ended the contact or removed a collider.
  struct Event {
    enum class Kind { End, Continue, Begin } kind;
    PairKey key;
    Contact contact;
  };

  std::vector<Entry> colliders;    // by ascending id
  std::vector<RigidBody*> bodies;  // in registration order
  std::map<PairKey, Contact> contacts;
  uint64_t nextId = 1;
  uint64_t nextSerial = 1;

  Collider* find(uint64_t id) const;
  bool hasContact(const PairKey& key, uint64_t serial) const;
  // The contacts that involve `id`, taken out of the table, oldest first.
  std::vector<std::pair<PairKey, Contact>> takeContactsOf(uint64_t id);
  // Every registered collider whose object is active in the scene.
  std::vector<Proxy> activeProxies() const;

  // Ends, then continues (both oldest first), then begins (by key).
  std::vector<Event> changes(const std::vector<OverlapPair>& overlaps) const;
  void apply(const Event& event);
  // Both sides of a pair, the lower id first; with a serial, only while that contact lasts.
  void deliverPair(ContactHook hook, const PairKey& key, std::optional<uint64_t> serial);
};

}  // namespace rf
