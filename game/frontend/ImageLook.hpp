#pragma once
#include <string>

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

}  // namespace rf
