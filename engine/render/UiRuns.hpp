#pragma once
#include <vector>

#include "engine/render/UiBatch.hpp"

namespace rf {

// A quad's look, the program it is drawn with: kind * 64 + 32 when the image
// is filled. Focus rings share the plain rect's program, all sprites theirs.
int uiLookOf(const UiVertex& quadCorner);
// Whether a quad replaces the pixels under it outright: the flat inside of a
// panel at full alpha. It is drawn without blending, so the rasteriser never
// reads what lies below.
bool uiOpaque(const UiVertex& quadCorner);

// Copies a frame's quads (six vertices each) so that quads of one look (and
// opacity) follow each other as far as the picture allows: a quad moves back
// to join the last run of its look when it overlaps nothing drawn after that run. Quads that
// overlap keep their order, so the pixels come out the same, in far fewer
// draws: a grid of buttons becomes one run of panels, one of icons, one of labels.
void groupByLook(const std::vector<UiVertex>& in, std::vector<UiVertex>& out);

}  // namespace rf
