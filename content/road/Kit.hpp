#pragma once
#include <string>

#include "engine/core/GameObject.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/World.hpp"
#include "engine/scene/RenderModel.hpp"

namespace rf::kit {

// Small builders shared by the road, scenery and vehicle content.

inline Material paint(Vec3 rgb) {
  Material m;
  m.color = Vec4(rgb, 1.0f);
  return m;
}
inline Material patterned(Vec3 rgb, Pattern p, Vec3 patternRgb, Vec2 scale) {
  Material m = paint(rgb);
  m.pattern = p;
  m.patternColor = Vec4(patternRgb, 1.0f);
  m.patternScale = scale;
  return m;
}
inline Material glowing(Vec3 rgb, Vec3 emissive) {
  Material m = paint(rgb);
  m.emissive = emissive;
  return m;
}

// A child object carrying one static primitive (merged by the renderer).
GameObject& part(World& w, GameObject& parent, std::string name, Shape shape, Vec3 size, Vec3 position,
                 const Material& material, Vec3 euler = Vec3(0.0f));
// A primitive on the object itself, offset in its frame.
MeshRenderer& mesh(GameObject& o, Shape shape, Vec3 size, Vec3 offset, const Material& material,
                   bool isStatic = true);
// A box volume on a new child; a trigger unless `solid`.
GameObject& volume(World& w, GameObject& parent, std::string name, std::string tag, Vec3 size, Vec3 position,
                   bool solid = false);

}  // namespace rf::kit
