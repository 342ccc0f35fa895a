/*
 * Computes bounding radii for object trees and keeps them for reuse. measureTree recurses depth
 * first and folds each child's result into its parent's, leaving one entry per object.
 * KnownReaches stores such a list under the root's slot and hands it back while the root's
 * generation and edit count are unchanged.
 */
#include "engine/render/TreeReach.hpp"

#include <algorithm>
#include <cmath>

#include "engine/scene/RenderModel.hpp"

namespace rf {

float stretchOf(const Transform& t) {
  const Vec3 s = glm::abs(t.localScale());
  return std::max({s.x, s.y, s.z});
}

size_t measureTree(const GameObject& root, RenderPartsCache& parts, std::vector<TreeReach>& out) {
  const size_t index = out.size();
  out.emplace_back();
  // Gathered in a local because the recursion grows `out`, which can move its elements; the entry
  // reserved above is filled at the end.
  TreeReach reach;
  for (const RenderPart& p : parts.partsOf(root)) {
    if (p.kind != RenderPart::Kind::Mesh) {
      reach.pinned = true;
      continue;
    }
    // A unit primitive scaled by `size` lies within half its diagonal of its centre.
    const auto& mesh = static_cast<const MeshRenderer&>(*p.component);
    reach.radius = std::max(reach.radius, glm::length(mesh.offset) + 0.5f * glm::length(mesh.size));
    reach.unbent = reach.unbent || !mesh.bends;
    ++reach.meshes;
  }
  for (const Transform* child : root.transform().children()) {
    const GameObject& g = child->gameObject();
    if (!g.activeSelf() || g.isDestroyed()) continue;
    // This reference holds only until the next child is measured. A child 3 units away with radius
    // 2 and stretch 1.5 reaches 3 + 2 * 1.5 = 6.
    const TreeReach& below = out[measureTree(g, parts, out)];
    reach.radius =
        std::max(reach.radius, glm::length(child->localPosition()) + below.radius * stretchOf(*child));
    reach.meshes += below.meshes;
    reach.pinned = reach.pinned || below.pinned;
    reach.unbent = reach.unbent || below.unbent;
  }
  reach.end = static_cast<uint32_t>(out.size());
  out[index] = reach;
  return index;
}

std::span<const TreeReach> KnownReaches::find(const GameObject& root) const {
  const uint32_t slot = root.slot();
  if (slot >= bySlot_.size()) return {};
  const Known& k = bySlot_[slot];
  if (k.generation != root.generation() || k.edits != root.transform().treeEdits()) return {};
  return k.reaches;
}

void KnownReaches::remember(const GameObject& root, std::span<const TreeReach> reaches) {
  const uint32_t slot = root.slot();
  if (slot >= bySlot_.size()) bySlot_.resize(slot + 1);
  Known& k = bySlot_[slot];
  k.generation = root.generation();
  k.edits = root.transform().treeEdits();
  k.reaches.assign(reaches.begin(), reaches.end());
}

}  // namespace rf
