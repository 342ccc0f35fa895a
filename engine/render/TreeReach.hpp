#pragma once
#include <cstdint>
#include <span>
#include <vector>

#include "engine/core/GameObject.hpp"
#include "engine/render/RenderParts.hpp"

namespace rf {

// How far an object tree reaches from its root, measured every frame before the
// tree is walked, so a tree wholly out of view is left out by one test. Only the
// tree's active objects count, as in the walk.
struct TreeReach {
  // Around the root's origin, in the root's own units: the bounding sphere of every
  // mesh below lies inside. Turns anywhere in the tree (a spinning wheel) leave it as it is.
  float radius = 0;
  uint32_t end = 0;     // the index after the tree's last object, objects in walk order
  uint32_t meshes = 0;  // mesh instances in the tree
  bool pinned = false;  // holds an emitter or a kick, which are gathered wherever they are
  bool unbent = false;  // holds a mesh that does not follow the road bend
};

// Appends the reach of `root`'s tree and of every active tree below it, in walk
// order (an object, then its active children's trees in child order); returns
// the index of `root`'s.
size_t measureTree(const GameObject& root, RenderPartsCache& parts, std::vector<TreeReach>& out);

// The reaches last measured of each tree, by its root's slot: good while the
// root's generation and the tree's edit count (`Transform::treeEdits`) stand, so
// a tree out of view is left out without a look at anything below its root, and
// one in view is walked without being measured again.
class KnownReaches {
 public:
  // The tree's reaches in walk order, as measureTree appends them; empty: new, or changed since.
  std::span<const TreeReach> find(const GameObject& root) const;
  void remember(const GameObject& root, std::span<const TreeReach> reaches);

 private:
  struct Known {
    uint32_t generation = 0;  // 0: none (slot generations start at 1)
    uint64_t edits = 0;
    std::vector<TreeReach> reaches;
  };
  std::vector<Known> bySlot_;
};

// The largest factor by which a transform's own rotation and scale stretch a length.
float stretchOf(const Transform& t);

}  // namespace rf
