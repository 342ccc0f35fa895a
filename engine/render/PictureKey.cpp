/*
 * Flattens the inputs of a picture's drawing into one row of 32-bit words: size and detail, camera
 * and light, look, then the draw items in view order. Keys compare word by word, so reordered
 * items count as a change. An item always adds the same number of words, so another item count
 * gives another length.
 */
#include "engine/render/PictureKey.hpp"

#include <cstring>

namespace rf {

void PictureKey::add(float f) {
  uint32_t bits = 0;
  // Copies the bits unconverted: as integers 0.25 and 0.75 would both be 0.
  std::memcpy(&bits, &f, sizeof bits);
  words_.push_back(bits);
}

void PictureKey::add(const Mat4& m) {
  for (int c = 0; c < 4; ++c) add(m[c]);
}

PictureKey::PictureKey(const SceneView& view, const RenderSettings& s, int patternDetail, int width,
                       int height) {
  words_.reserve(64 + view.items.size() * (4 + kInstanceVec4s * 4));
  add(width), add(height), add(patternDetail);
  add(view.camera.found ? 1 : 0);
  add(view.camera.viewProjection), add(view.camera.view), add(view.camera.position);
  add(view.lightDirection), add(view.lightColor);
  add(s.skyTop), add(s.skyHorizon), add(s.ambient), add(s.fogColor), add(s.fogStart), add(s.fogEnd);
  add(s.sunDisc), add(s.sunGlow), add(s.sunSize), add(s.hazeColor), add(s.haze);
  // With bending off the scale counts as 0, so changing it alone leaves the key equal.
  add(s.bendEnabled ? s.bendScale : 0.0f), add(s.bendHorizontal), add(s.bendVertical);
  for (const DrawItem& item : view.items) {
    add(static_cast<int>(item.mesh.shape)), add(item.mesh.segments), add(item.mesh.zDivisions),
        add(item.mesh.taper);
    add((item.blended ? 1 : 0) | (item.doubleSided ? 2 : 0));
    const DrawInstance& d = item.instance;
    for (const Vec4& v : {d.row0, d.row1, d.row2, d.color, d.emissive, d.patternColor, d.patternParams,
                          d.axisScale, d.patternShape})
      add(v);
  }
}

}  // namespace rf
