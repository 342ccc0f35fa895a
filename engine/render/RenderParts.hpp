#pragma once
#include <cstdint>
#include <span>
#include <vector>

#include "engine/core/GameObject.hpp"

namespace rf {

// A component the scene walk reads: a mesh, a particle emitter or a field-of-view kick.
struct RenderPart {
  enum class Kind : uint8_t { Mesh, Emitter, Kick };
  Kind kind;
  const Component* component;
};

// The render parts of each object, found by type once instead of every frame.
// An object's list is looked up again when its slot went to a new object or it
// holds more components than when it was read (components are only ever added).
class RenderPartsCache {
 public:
  std::span<const RenderPart> partsOf(const GameObject& object);

 private:
  struct Entry {
    uint32_t generation = 0;  // 0: never read (slot generations start at 1)
    uint32_t components = 0;
    std::vector<RenderPart> parts;
  };
  std::vector<Entry> bySlot_;
};

}  // namespace rf
