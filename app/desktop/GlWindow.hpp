#pragma once
#include "engine/core/Math.hpp"

struct SDL_Window;

namespace rf {

struct DesktopOptions;

// The game's window with its OpenGL 3.3 core context.
class GlWindow {
 public:
  GlWindow() = default;
  ~GlWindow();
  GlWindow(const GlWindow&) = delete;
  GlWindow& operator=(const GlWindow&) = delete;

  bool open(const DesktopOptions& options);  // false with a log line
  SDL_Window* sdl() const { return window_; }
  Vec2 drawableSize() const;  // pixels (larger than the window size on a scaled desktop)
  Vec2 windowSize() const;    // the desktop's units, as mouse events report them
  void toggleFullscreen();
  void setFullscreen(bool on);  // borderless, at the desktop's resolution
  bool fullscreen() const { return fullscreen_; }
  // Vsync on or off; false when the driver refuses.
  bool setVsync(bool on);
  // Presents the frame; a frame presented before it that nobody waited for
  // is waited for here, so frames never queue up.
  void swap();
  // Before a frame's first GL call: waits until the frame last presented is
  // done (at most a second). The events and the world's step before it still
  // run while that frame is rasterised, but a software rasteriser then never
  // holds two frames' binned work at once (about 3 MB at 1280x720).
  void waitForLastFrame();

 private:
  SDL_Window* window_ = nullptr;
  void* context_ = nullptr;
  void* inFlight_ = nullptr;  // the fence of the frame last presented
  bool fullscreen_ = false;
  int windowedW_ = 0, windowedH_ = 0;  // the size to come back to from fullscreen
};

}  // namespace rf
