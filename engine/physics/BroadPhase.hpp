#pragma once
#include <compare>
#include <cstdint>
#include <vector>

#include "engine/physics/Physics.hpp"

namespace rf {

// One active collider as the overlap search sees it.
struct Proxy {
  uint64_t id = 0;
  Aabb bounds;
  const RigidBody* body = nullptr;  // compared for identity only
  bool trigger = false;
  Collider* collider = nullptr;  // handed on to the pair, never followed here
  // The collider's place among the registered ones, in id order: pairs are sorted by
  // rank when every proxy has one (ranks follow ids, so the order is the key order).
  static constexpr uint32_t kNoRank = ~uint32_t{0};
  uint32_t rank = kNoRank;
};

// Two collider ids, the lower first: the order contacts are kept and delivered in.
struct PairKey {
  uint64_t a = 0;
  uint64_t b = 0;
  auto operator<=>(const PairKey&) const = default;
};

struct OverlapPair {
  PairKey key;
  bool trigger = false;   // either side is a trigger
  Collider* a = nullptr;  // the colliders of key.a and key.b, as the proxies gave them
  Collider* b = nullptr;
};

// Pairs whose bounds overlap, at least one side moved by a rigid body and the two not
// parts of the same body, sorted by key. Sort and sweep along z, the road axis, where
// the colliders of a race spread out. Bounds are compared as boxes aligned with the
// axes: objects are mostly axis-aligned, so the enclosing box is close to the volume.
std::vector<OverlapPair> findOverlaps(std::vector<Proxy> proxies);
// The same into `pairs`, sorting `proxies` in place: a physics step reuses both buffers.
// Given in the order of the last step, the proxies are nearly sorted already, and an
// insertion sort puts them right in about one pass.
void findOverlaps(std::vector<Proxy>& proxies, std::vector<OverlapPair>& pairs);
// Sorts by where the boxes start along z, then by id: a strict order, so any way of
// sorting gives the same result. Cheap on nearly sorted input, never worse than a full sort.
void sortForSweep(std::vector<Proxy>& proxies);

}  // namespace rf
