#pragma once
#include <cstddef>
#include <vector>

#include "engine/core/World.hpp"
#include "engine/render/UiBatch.hpp"

namespace rf {

class SpriteSet;

// What the renderer prepares before a frame needs it. The software rasteriser
// compiles a program the first time it draws with it in a given state, which
// costs 5-35 ms: a visible hitch when a page, an icon or a blended surface
// appears for the first time.
struct WarmItem {
  enum class Kind { ScenePattern, Particles, UiLook };
  Kind kind;
  int value = 0;  // the pattern or the UI look
  bool blended = false;
};

// The scene's programs in the drawing states they are used in, then the particles.
std::vector<WarmItem> sceneWarmItems(int patterns);
// The UI looks a world can show, from its images shown or hidden (the pages
// waiting to open): texts, plain and filled rects (focus rings are drawn as
// rects), panels and each image's sprite plain or filled as it is set (a
// sprite's item bakes its shape into the atlas). Only these: every prepared
// program keeps some of the driver's memory.
std::vector<WarmItem> uiWarmItems(const World& world, const SpriteSet& sprites);

// True when one opaque, square-cornered rect in the batch covers the whole
// screen: a loading cover or an opaque page hides the 3D scene, so its frames
// may take the time to prepare what comes next.
bool coversScreen(const std::vector<UiVertex>& quads, Vec2 screen);

}  // namespace rf
