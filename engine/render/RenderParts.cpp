/*
 * Sorts an object's components into mesh, emitter and kick parts with dynamic casts and keeps the
 * list under the object's slot. While generation and component count stay the same, partsOf
 * returns the kept list without casting again.
 */
#include "engine/render/RenderParts.hpp"

#include "engine/scene/RenderModel.hpp"

namespace rf {

namespace {

void findParts(const GameObject& object, std::vector<RenderPart>& out) {
  out.clear();
  for (const auto& c : object.components()) {
    const Component* p = c.get();
    if (dynamic_cast<const MeshRenderer*>(p))
      out.push_back({RenderPart::Kind::Mesh, p});
    else if (dynamic_cast<const ParticleEmitter*>(p))
      out.push_back({RenderPart::Kind::Emitter, p});
    else if (dynamic_cast<const FieldOfViewKick*>(p))
      out.push_back({RenderPart::Kind::Kick, p});
  }
}

}  // namespace

std::span<const RenderPart> RenderPartsCache::partsOf(const GameObject& object) {
  const uint32_t slot = object.slot();
  if (slot >= bySlot_.size()) bySlot_.resize(slot + 1);
  Entry& e = bySlot_[slot];
  const auto components = static_cast<uint32_t>(object.components().size());
  if (e.generation != object.generation() || e.components != components) {
    findParts(object, e.parts);
    e.generation = object.generation();
    e.components = components;
  }
  // The span views the cached vector, so it must not be kept past a call that reads this slot
  // anew.
  return e.parts;
}

}  // namespace rf
