#pragma once
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "engine/physics/BroadPhase.hpp"
#include "engine/physics/ContactDelivery.hpp"
#include "engine/physics/Physics.hpp"

namespace rf {

// What a PhysicsWorld keeps between steps. Colliders and contacts are named by slot
// and generation while they last, so a callback that removes one leaves nothing
// dangling behind: whoever kept its name finds it gone.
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
    SlotRef refA, refB;  // their names, to tell when one has gone meanwhile
    SlotRef self;        // this contact's name while it is in the table
  };
  using ContactEntry = std::pair<PairKey, Contact>;
  // A change found by a step, applied only when its turn comes: earlier callbacks
  // may already have ended the contact or removed a collider.
  struct Event {
    enum class Kind { End, Continue, Begin } kind;
    PairKey key;
    Contact contact;
  };

  // Registered colliders whose objects are active in the scene, in the sweep order of
  // the last step (new ones at the end), so the next step's proxies come nearly
  // sorted; those whose objects are not wait aside, so a step never looks at them.
  // A collider moves between the two as it hears of its object's activation.
  std::vector<Entry> colliders, dormant;
  std::vector<RigidBody*> bodies;  // in registration order
  // What the last gather took of each registered collider, by its slot: kept here, beside
  // its transform, so a gather reads the collider and its transform side by side instead
  // of one after the other, and takes again only the bounds of what moved.
  struct Tracked {
    const Transform* transform = nullptr;  // the collider's object's
    uint64_t pose = 0;                     // the transform's pose count the bounds were taken at; 0: none
    Vec3 center{0.0f}, size{0.0f};         // the volume they were taken of
    Aabb bounds;
    RigidBody* body = nullptr;
    uint64_t bodyStamp = ~uint64_t{0};  // the world's stamp `body` was found at; none yet
  };
  std::vector<Tracked> tracked;
  // Every registered collider in id order; each knows its place (`rank_`), numbered
  // again by the next step after one leaves.
  std::vector<Collider*> registry;
  bool ranksStale = false;
  // Sorted by key. While a step's callbacks run, an ended contact stays in it
  // under a name that no longer lives, and a new one waits in `fresh` (by key), so
  // no change in a long table moves it all; the step settles both at its end.
  std::vector<ContactEntry> contacts;
  std::vector<ContactEntry> fresh, merged;
  size_t tombstones = 0;
  Slots colliderSlots, contactSlots;
  uint64_t nextId = 1;
  uint64_t nextSerial = 1;
  // Buffers a step reuses, so a step allocates nothing once they have grown.
  std::vector<Proxy> proxies;
  std::vector<OverlapPair> overlaps;
  std::vector<Event> events, begins;
  // Every contact's name in creation order, which is serial order: a step reads its
  // ends and continues off it instead of sorting them. Names of contacts that ended
  // stay until the next step drops them.
  std::vector<SlotRef> bySerial;
  // Per contact slot, what this step found for it (see collectChanges) and where it
  // stands in `contacts`; only marked while a step collects its changes.
  enum class Found : uint8_t { Nothing, Ends, Continues };
  std::vector<Found> marks;
  std::vector<size_t> placeOf;
  std::vector<size_t> endOrder, continueOrder;  // places in `contacts`, oldest first

  // Gives up a contact's name and its colliders' count of contacts.
  void release(const Contact& c);
  // Ended contacts out of `contacts`, new ones in, in key order.
  void settle();
  // The contacts that involve `c`, taken out of the table, oldest first.
  std::vector<ContactEntry> takeContactsOf(const Collider& c);
  // Every collider in `colliders` into `proxies`. `bodyStamp` moves whenever an object
  // changes parent or a rigid body comes or goes (see Collider::attachedRigidBody).
  void gatherProxies(uint64_t bodyStamp);
  // Starts `c`'s entry in `tracked`, at its slot.
  void track(const Collider& c);
  void numberRanks();
  // `colliders` in the order the sweep sorted `proxies` into.
  void keepSweepOrder();
  // Moves `c` into `colliders` or `dormant`, as its object now stands.
  void file(Collider& c);

  // Into `events`: ends, then continues (both oldest first), then begins (by key).
  void collectChanges();
  void mark(size_t place, Found what);
  // Walks `bySerial` oldest first: drops the names of ended contacts and puts the
  // marked ones into `endOrder` and `continueOrder`, clearing their marks.
  void orderMarked();
  void apply(const Event& event);
  // Whether `table` (sorted by key) holds a live contact of `key`.
  bool holds(const std::vector<ContactEntry>& table, const PairKey& key) const;
  // Both sides of a pair, the lower id first: while the contact lasts when `contact`
  // names one, else while both colliders stay registered (as they are at the call).
  template <ContactHook hook>
  void deliverPair(const Contact& pair, std::optional<SlotRef> contact);
  // The table after a step: sorted by key, one entry per pair, every collider registered.
  void validateContacts() const;
};

}  // namespace rf
