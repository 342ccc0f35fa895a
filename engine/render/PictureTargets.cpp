#include "engine/render/PictureTargets.hpp"

#include <spdlog/spdlog.h>

namespace rf {

PictureTargets::~PictureTargets() { clear(); }

void PictureTargets::release(Target& t) {
  if (t.framebuffer) glDeleteFramebuffers(1, &t.framebuffer);
  if (t.colour) glDeleteRenderbuffers(1, &t.colour);
  if (t.depth) glDeleteRenderbuffers(1, &t.depth);
  t = Target();
}

bool PictureTargets::allocate(Target& t, int width, int height) {
  release(t);
  glGenFramebuffers(1, &t.framebuffer);
  glGenRenderbuffers(1, &t.colour);
  glGenRenderbuffers(1, &t.depth);
  glBindRenderbuffer(GL_RENDERBUFFER, t.colour);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
  glBindRenderbuffer(GL_RENDERBUFFER, t.depth);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
  glBindRenderbuffer(GL_RENDERBUFFER, 0);
  glBindFramebuffer(GL_FRAMEBUFFER, t.framebuffer);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, t.colour);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, t.depth);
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
  if (t.failed) return Step::Window;
  const bool sized = t.framebuffer && t.width == width && t.height == height;
  if (sized && t.key == key) return Step::Held;
  if (!sized && !allocate(t, width, height)) {
    t.failed = true;
    return Step::Window;
  }
  glBindFramebuffer(GL_FRAMEBUFFER, t.framebuffer);
  t.key = std::move(key);
  return Step::Offscreen;
}

void PictureTargets::copyToWindow(const void* picture, int x, int y) {
  const auto it = targets_.find(picture);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  if (it == targets_.end() || !it->second.framebuffer) return;
  const Target& t = it->second;
  // The copy obeys the scissor; it must reach the whole rect.
  glDisable(GL_SCISSOR_TEST);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, t.framebuffer);
  glBlitFramebuffer(0, 0, t.width, t.height, x, y, x + t.width, y + t.height, GL_COLOR_BUFFER_BIT,
                    GL_NEAREST);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void PictureTargets::clear() {
  for (auto& [picture, t] : targets_) release(t);
  targets_.clear();
}

}  // namespace rf
