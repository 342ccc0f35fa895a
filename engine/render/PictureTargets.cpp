/*
 * Keeps a colour texture per picture and decides whether its pixels can be shown again, must be
 * redrawn or must go straight to the window. prepare makes or resizes the target and binds it for
 * the caller's drawing; copyToWindow then puts the result on screen with a textured quad. Both
 * mark the target as used, and releaseUnused drops the unmarked ones, so it belongs after the
 * frame's last copy. The GL context must be current throughout, also in the destructor.
 */
#include "engine/render/PictureTargets.hpp"

#include <spdlog/spdlog.h>

#include <algorithm>

namespace rf {

namespace {

// One quad over the viewport, each pixel fetching its own texel: an exact copy.
constexpr const char* kCopyVertex = R"(#version 330 core
void main() {
  vec2 corner = vec2(gl_VertexID & 1, gl_VertexID >> 1);
  gl_Position = vec4(corner * 2.0 - 1.0, 0.0, 1.0);
}
)";

// gl_FragCoord counts window pixels, so the origin is taken off: at origin (100, 50) the pixel
// centre (100.5, 50.5) truncates to (100, 50) and reads texel (0, 0).
constexpr const char* kCopyFragment = R"(#version 330 core
uniform sampler2D u_picture;
uniform ivec2 u_origin;
out vec4 o_color;
void main() { o_color = texelFetch(u_picture, ivec2(gl_FragCoord.xy) - u_origin, 0); }
)";

}  // namespace

PictureTargets::~PictureTargets() {
  clear();
  if (emptyVao_) glDeleteVertexArrays(1, &emptyVao_);
}

void PictureTargets::release(Target& t) {
  if (t.framebuffer) glDeleteFramebuffers(1, &t.framebuffer);
  if (t.colour) glDeleteTextures(1, &t.colour);
  t = Target();
}

void PictureTargets::releaseDepth() {
  if (depth_) glDeleteRenderbuffers(1, &depth_);
  depth_ = 0;
  depthWidth_ = depthHeight_ = 0;
}

// Pictures are drawn one after another, so one depth buffer as large as the
// largest serves them all. Growing it keeps its name: every target's
// attachment follows.
void PictureTargets::fitDepth(int width, int height) {
  if (depth_ && width <= depthWidth_ && height <= depthHeight_) return;
  if (!depth_) glGenRenderbuffers(1, &depth_);
  // Each side only grows: 300x100 followed by a 200x400 picture gives 300x400, so earlier targets
  // still fit.
  depthWidth_ = std::max(width, depthWidth_);
  depthHeight_ = std::max(height, depthHeight_);
  glBindRenderbuffer(GL_RENDERBUFFER, depth_);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, depthWidth_, depthHeight_);
  glBindRenderbuffer(GL_RENDERBUFFER, 0);
}

bool PictureTargets::allocate(Target& t, int width, int height) {
  release(t);
  fitDepth(width, height);
  glGenFramebuffers(1, &t.framebuffer);
  glGenTextures(1, &t.colour);
  glBindTexture(GL_TEXTURE_2D, t.colour);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  glBindFramebuffer(GL_FRAMEBUFFER, t.framebuffer);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, t.colour, 0);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
  if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
    spdlog::warn("a picture's offscreen target cannot be made; it draws straight to the window");
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    release(t);
    return false;
  }
  t.width = width;
  t.height = height;
  return true;
}

PictureTargets::Step PictureTargets::prepare(const void* picture, PictureKey key, int width, int height) {
  Target& t = targets_[picture];
  t.used = true;
  if (t.failed) return Step::Window;
  const bool sized = t.framebuffer && t.width == width && t.height == height;
  if (sized && t.key == key) return Step::Held;
  if (!sized && !allocate(t, width, height)) {
    // Set after allocate, whose release resets the whole target. While the entry lives, later
    // calls go to the window without another try, whatever the size.
    t.failed = true;
    return Step::Window;
  }
  glBindFramebuffer(GL_FRAMEBUFFER, t.framebuffer);
  // Stored before anything is drawn: the caller must draw now, or the next equal key returns Held
  // for stale pixels.
  t.key = std::move(key);
  return Step::Offscreen;
}

bool PictureTargets::buildCopy() {
  if (!copy_ && !copyFailed_) {
    copy_ = std::make_unique<GlProgram>();
    copyFailed_ = !copy_->build("picture copy", kCopyVertex, kCopyFragment);
    // The core profile draws nothing without a bound vertex array, even though the quad's corners
    // come from gl_VertexID alone.
    if (!emptyVao_) glGenVertexArrays(1, &emptyVao_);
  }
  return copy_ && copy_->id() != 0;
}

void PictureTargets::copyToWindow(const void* picture, int x, int y) {
  // Bound before the early return, so later drawing reaches the window even when there is nothing
  // to copy.
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  const auto it = targets_.find(picture);
  if (it == targets_.end() || !it->second.framebuffer || !buildCopy()) return;
  Target& t = it->second;
  t.used = true;
  glViewport(x, y, t.width, t.height);
  glDisable(GL_SCISSOR_TEST);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_BLEND);
  glDisable(GL_CULL_FACE);
  copy_->use();
  glUniform1i(copy_->uniform("u_picture"), 0);
  glUniform2i(copy_->uniform("u_origin"), x, y);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, t.colour);
  glBindVertexArray(emptyVao_);
  glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
  glBindVertexArray(0);
  glEnable(GL_DEPTH_TEST);
}

void PictureTargets::releaseUnused() {
  for (auto it = targets_.begin(); it != targets_.end();) {
    Target& t = it->second;
    // A picture last copied in frame 1 loses its mark at the end of that frame and its target at
    // the end of frame 2.
    if (t.used) {
      t.used = false;
      ++it;
      continue;
    }
    // Target has no destructor that frees its GL objects, so this must come before the erase.
    release(t);
    it = targets_.erase(it);
  }
  if (targets_.empty()) releaseDepth();
}

void PictureTargets::clear() {
  for (auto& [picture, t] : targets_) release(t);
  targets_.clear();
  releaseDepth();
  copy_.reset();
}

}  // namespace rf
