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
// A dashed lane line on a strip no wider than the line: dashes of 4 units in
// every 8 along the strip (scale 0.125), the gaps the asphalt's colour. The
// line is half a unit either side of the strip's centre, so it spans the strip.
inline Material laneDashes(Vec3 asphalt, Vec3 line) {
  Material m = patterned(asphalt, Pattern::DashedLines, line, {1.0f, 0.125f});
  m.patternShape = {0.5f, 0.5f, 0.0f, 0.0f};
  return m;
}
// Lit windows: 60 % of a cell's width and half its height glow, a third of them dark.
inline Material litWindows(Vec3 facade, Vec3 glow, Vec2 cellsPerUnit) {
  Material m = patterned(facade, Pattern::LitCells, glow, cellsPerUnit);
  m.patternShape = {0.6f, 0.5f, 0.35f, 0.0f};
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
