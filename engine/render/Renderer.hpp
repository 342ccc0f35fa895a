#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/World.hpp"
#include "engine/scene/RenderModel.hpp"
#include "engine/ui/Ui.hpp"

namespace rf {

class PictureCamera;

struct RenderOptions {
  const Button* focused = nullptr;  // drawn with a focus ring
  double realTime = 0;              // seconds, for blinking carets
  float frameSeconds = 0;           // real time since the last frame, for particles
  int textureQuality = 0;           // 0 full; each level drops a top mip level and pattern detail
};

struct RenderCounters {
  int drawCalls = 0;
  size_t instances = 0;
  size_t culled = 0;
  size_t uiVertices = 0;
  bool covered = false;       // an opaque cover hid the 3D scene, which was not drawn
  int pictureDraws = 0;       // picture cameras whose view was drawn anew (not copied from the last)
  size_t particles = 0;       // live, in view
  int atlasRows = 0;          // text atlas rows uploaded (glyphs baked since the last frame)
  size_t pictureTargets = 0;  // offscreen targets held after the frame
};

// Draws a world: its 3D scene from the active camera, then its UI on top.
// Reads the engine's state and never changes it. Needs a current OpenGL 3.3
// core context for every call after construction.
class Renderer {
 public:
  Renderer();
  ~Renderer();
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;

  // Compiles the shaders and loads the fonts; false when the GL side cannot work.
  bool init(const std::string& regularFont, const std::string& boldFont);
  void render(const World& world, const RenderSettings& settings, Vec2 drawable,
              const RenderOptions& options);
  // Only a clear: the baseline a frame's cost is compared with.
  void renderEmpty(Vec2 drawable);
  const RenderCounters& counters() const { return counters_; }
  // True while looks or pictures wait to be prepared behind a cover.
  bool preparing() const;

 private:
  // Prepares programs before a frame needs them: the scene's when a scene
  // starts, the UI's looks a few at a time while a cover hides the scene.
  void warmUp(const World& world, bool covered, Vec2 drawable, int textureQuality);
  void warm(const struct WarmItem& item, const World& world);
  // The views of the shown picture cameras, each into its frame's rect, over the UI.
  void drawPictures(const World& world, Vec2 drawable, int textureQuality);
  // One picture: drawn anew when its view changed, then shown; false when it has no rect.
  bool drawPicture(const World& world, const PictureCamera& picture, Vec2 drawable, int textureQuality);
  // The next picture not yet drawn in this scene, drawn behind a cover so its first showing costs nothing.
  void warmPicture(const World& world, Vec2 drawable, int textureQuality);
  struct Impl;
  std::unique_ptr<Impl> impl_;
  RenderCounters counters_;
};

// The default DejaVu font files.
std::string defaultRegularFont();
std::string defaultBoldFont();

// Reads the current back buffer (RGBA, top row first).
std::vector<uint8_t> readBackBuffer(int width, int height);
// Writes RGBA pixels (top row first) as a PNG; false with a log line on failure.
bool writePng(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba);

}  // namespace rf
