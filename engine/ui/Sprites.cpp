/*
 * Keeps named shape bodies in a list whose index is the sprite's id. Entries are appended or
 * replaced in place, not removed or reordered, so an id stays good for the life of the set.
 */
#include "engine/ui/Sprites.hpp"

#include <cmath>

namespace rf {

// The order must match kRect and kRound, and shapeOf relies on the first entry being there.
SpriteSet::SpriteSet()
    : sprites_{{"", "return vec2(sdBox(p, vec2(1.0), 0.0), 1.0);"},
               {"round", "return vec2(sdCircle(p, 0.97), 1.0);"}} {}

int SpriteSet::add(std::string_view name, std::string shape, float tile) {
  if (name.empty()) return -1;
  tile = std::isfinite(tile) && tile > 0.0f ? tile : 0.0f;
  // Looked up before the size check, so a full set still accepts new shapes for names it holds.
  if (const int id = idOf(name); id >= 0) {
    sprites_[static_cast<size_t>(id)] = {std::string(name), std::move(shape), tile};
    return id;
  }
  if (size() >= kMaxSprites) return -1;
  sprites_.push_back({std::string(name), std::move(shape), tile});
  return size() - 1;
}

int SpriteSet::idOf(std::string_view name) const {
  for (size_t i = 0; i < sprites_.size(); ++i)
    if (sprites_[i].name == name) return static_cast<int>(i);
  return -1;
}

const std::string& SpriteSet::shapeOf(int id) const {
  return id >= 0 && id < size() ? sprites_[static_cast<size_t>(id)].shape : sprites_[kRect].shape;
}

float SpriteSet::tileOf(int id) const {
  return id >= 0 && id < size() ? sprites_[static_cast<size_t>(id)].tile : 0.0f;
}

}  // namespace rf
