#include "app/desktop/GlWindow.hpp"

#include <SDL2/SDL.h>
#include <epoxy/gl.h>
#include <spdlog/spdlog.h>

#include "app/desktop/DesktopShell.hpp"
#include "app/desktop/WindowIcon.hpp"

namespace rf {

GlWindow::~GlWindow() {
  if (inFlight_) glDeleteSync(static_cast<GLsync>(inFlight_));
  if (context_) SDL_GL_DeleteContext(context_);
  if (window_) SDL_DestroyWindow(window_);
}

bool GlWindow::open(const DesktopOptions& o) {
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  fullscreen_ = o.fullscreen;
  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  // Borderless on the desktop's own mode: the display's resolution never changes.
  if (fullscreen_) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  const int w = o.width > 0 ? o.width : 1280, h = o.height > 0 ? o.height : 720;
  window_ = SDL_CreateWindow("Roadflick", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h, flags);
  if (!window_) {
    spdlog::error("cannot open a window: {}", SDL_GetError());
    return false;
  }
  SDL_SetWindowMinimumSize(window_, 320, 240);
  context_ = SDL_GL_CreateContext(window_);
  if (!context_) {
    spdlog::error("cannot create an OpenGL 3.3 core context: {}", SDL_GetError());
    return false;
  }
  SDL_GL_MakeCurrent(window_, context_);
  setWindowIcon(window_);
  spdlog::info("OpenGL {} on {}", reinterpret_cast<const char*>(glGetString(GL_VERSION)),
               reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
  return true;
}

Vec2 GlWindow::drawableSize() const {
  int w = 0, h = 0;
  SDL_GL_GetDrawableSize(window_, &w, &h);
  return {static_cast<float>(w), static_cast<float>(h)};
}

Vec2 GlWindow::windowSize() const {
  int w = 0, h = 0;
  SDL_GetWindowSize(window_, &w, &h);
  return {static_cast<float>(w), static_cast<float>(h)};
}

void GlWindow::toggleFullscreen() { setFullscreen(!fullscreen_); }

void GlWindow::setFullscreen(bool on) {
  if (on == fullscreen_) return;
  if (on) SDL_GetWindowSize(window_, &windowedW_, &windowedH_);
  if (SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
    spdlog::warn("fullscreen switch failed: {}", SDL_GetError());
    return;
  }
  // Without a window manager nothing gives the window its old size back.
  if (!on && windowedW_ > 0 && windowedH_ > 0) SDL_SetWindowSize(window_, windowedW_, windowedH_);
  fullscreen_ = on;
}

bool GlWindow::setVsync(bool on) {
  // Virtual displays may refuse either way; the frame cap covers for that.
  if (SDL_GL_SetSwapInterval(on ? 1 : 0) == 0) return true;
  spdlog::debug("swap interval {} not supported: {}", on ? 1 : 0, SDL_GetError());
  return false;
}

void GlWindow::swap() {
  SDL_GL_SwapWindow(window_);
  // A driver that presents nowhere (the software one under a window-less
  // video driver) lets frames queue up without bound, each holding its whole
  // binned scene: gigabytes within a second. At most one frame waits.
  waitForLastFrame();
  inFlight_ = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
}

void GlWindow::waitForLastFrame() {
  if (!inFlight_) return;
  constexpr GLuint64 kSecond = 1000000000;
  glClientWaitSync(static_cast<GLsync>(inFlight_), GL_SYNC_FLUSH_COMMANDS_BIT, kSecond);
  glDeleteSync(static_cast<GLsync>(inFlight_));
  inFlight_ = nullptr;
}

}  // namespace rf
