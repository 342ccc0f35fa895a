#pragma once
#include <cstdint>
#include <vector>

#include "engine/render/SceneGather.hpp"

namespace rf {

// Everything a picture camera's drawing depends on: the gathered view (camera,
// light, every mesh instance as it looks now), the picture's own sky and fog,
// the pattern detail and the pixel size. Two equal keys draw the same pixels,
// so a picture whose key has not changed can show its last drawing again.
class PictureKey {
 public:
  PictureKey() = default;
  PictureKey(const SceneView& view, const RenderSettings& look, int patternDetail, int width, int height);
  bool operator==(const PictureKey&) const = default;
  bool empty() const { return words_.empty(); }

 private:
  void add(float f);
  void add(int i) { words_.push_back(static_cast<uint32_t>(i)); }
  void add(Vec3 v) { add(v.x), add(v.y), add(v.z); }
  void add(Vec4 v) { add(v.x), add(v.y), add(v.z), add(v.w); }
  void add(const Mat4& m);
  // Bit patterns, so equal means the very same numbers.
  std::vector<uint32_t> words_;
};

}  // namespace rf
