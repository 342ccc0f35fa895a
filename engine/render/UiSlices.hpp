#pragma once
#include <vector>

#include "engine/render/UiBatch.hpp"

namespace rf {

// Kind of the flat inside of a large panel: a plain colour, no distance function.
inline constexpr int kUiSolid = 4;

// Copies a frame's UI quads, cutting each large plain rounded rect into its
// flat inside (drawn as kUiSolid) and four border bands that keep the rounded
// look. The software rasteriser pays for a distance function on every pixel
// of a quad; a full-screen panel then costs more than the whole 3D scene.
void sliceLargePanels(const std::vector<UiVertex>& in, std::vector<UiVertex>& out);

}  // namespace rf
