#pragma once
#include <string>
#include <vector>

#include "engine/core/Math.hpp"
#include "engine/ui/Ui.hpp"

namespace rf {

// A picture a scene hands to a behaviour: what an image shows when the
// behaviour puts this look on it (a procedural sprite and a tint).
struct ImageLook {
  std::string sprite;
  Vec4 color{1.0f};

  void applyTo(Image& image) const {
    image.sprite = sprite;
    image.color = color;
  }
  bool shownOn(const Image& image) const { return image.sprite == sprite && image.color == color; }
};

// Puts look `index` of `looks` on `image`; no image or an index outside the
// list (a damaged save) changes nothing.
inline void applyLookAt(Image* image, const std::vector<ImageLook>& looks, int index) {
  if (!image || index < 0 || index >= static_cast<int>(looks.size())) return;
  looks[static_cast<size_t>(index)].applyTo(*image);
}

}  // namespace rf
