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
};

// Two collider ids, the lower first: the order contacts are kept and delivered in.
struct PairKey {
  uint64_t a = 0;
  uint64_t b = 0;
  auto operator<=>(const PairKey&) const = default;
};

struct OverlapPair {
  PairKey key;
  bool trigger = false;  // either side is a trigger
};

// Pairs whose bounds overlap, at least one side moved by a rigid body and the two not
// parts of the same body, sorted by key. Sort and sweep along z, the road axis, where
// the colliders of a race spread out. Bounds are compared as boxes aligned with the
// axes: objects are mostly axis-aligned, so the enclosing box is close to the volume.
std::vector<OverlapPair> findOverlaps(std::vector<Proxy> proxies);
// The same into `pairs`, sorting `proxies` in place: a physics step reuses both buffers.
void findOverlaps(std::vector<Proxy>& proxies, std::vector<OverlapPair>& pairs);

}  // namespace rf
