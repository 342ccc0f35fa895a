/*
 * Finds the nearest solid collider along a ray by testing the world bounds of each active one, so
 * a hit is on the box.
 */
#include <cmath>

#include "engine/core/GameObject.hpp"
#include "engine/physics/Geometry.hpp"
#include "engine/physics/PhysicsWorldImpl.hpp"

namespace rf {

namespace {

// The range is checked first because shifting by a negative count or by 32 is undefined.
bool inMask(int layer, uint32_t mask) { return layer >= 0 && layer < 32 && (mask & (1u << layer)) != 0; }

}  // namespace

std::optional<RayHit> PhysicsWorld::raycast(Vec3 origin, Vec3 direction, float maxDistance,
                                            uint32_t layerMask) const {
  const float length = glm::length(direction);
  // Written as negations so that NaN is refused too.
  if (!(length > 0.0f) || !std::isfinite(length) || !(maxDistance >= 0.0f)) return std::nullopt;
  // With unit length, t is a distance: direction (0, 0, 5) and a box 10 away give 10, not 2.
  const Vec3 dir = direction / length;
  std::optional<RayHit> nearest;
  uint64_t nearestId = 0;
  // A nearer hit wins; of equally near ones, the older collider (the lower id).
  for (const Impl::Entry& e : impl_->colliders) {
    Collider& c = *e.collider;
    if (c.isTrigger || !inMask(c.gameObject().layer(), layerMask) || !c.gameObject().activeInScene())
      continue;
    const std::optional<float> t = rayEntry(c.worldBounds(), origin, dir, maxDistance);
    if (t && (!nearest || *t < nearest->distance || (*t == nearest->distance && e.id < nearestId))) {
      nearest = RayHit{*t, origin + dir * *t, &c};
      nearestId = e.id;
    }
  }
  return nearest;
}

}  // namespace rf
