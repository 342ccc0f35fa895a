#include "engine/render/PictureTargets.hpp"

#include <spdlog/spdlog.h>

namespace rf {

namespace {

// One quad over the viewport, each pixel fetching its own texel: an exact copy.
constexpr const char* kCopyVertex = R"(#version 330 core
void main() {
  vec2 corner = vec2(gl_VertexID & 1, gl_VertexID >> 1);
  gl_Position = vec4(corner * 2.0 - 1.0, 0.0, 1.0);
}
)";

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
  if (t.depth) glDeleteRenderbuffers(1, &t.depth);
  t = Target();
}

bool PictureTargets::allocate(Target& t, int width, int height) {
  release(t);
  glGenFramebuffers(1, &t.framebuffer);
  glGenTextures(1, &t.colour);
  glBindTexture(GL_TEXTURE_2D, t.colour);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  glGenRenderbuffers(1, &t.depth);
  glBindRenderbuffer(GL_RENDERBUFFER, t.depth);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
  glBindRenderbuffer(GL_RENDERBUFFER, 0);
  glBindFramebuffer(GL_FRAMEBUFFER, t.framebuffer);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, t.colour, 0);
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

bool PictureTargets::buildCopy() {
  if (!copy_.id() && !copyFailed_) {
    copyFailed_ = !copy_.build("picture copy", kCopyVertex, kCopyFragment);
    glGenVertexArrays(1, &emptyVao_);
  }
  return copy_.id() != 0;
}

void PictureTargets::copyToWindow(const void* picture, int x, int y) {
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  const auto it = targets_.find(picture);
  if (it == targets_.end() || !it->second.framebuffer || !buildCopy()) return;
  const Target& t = it->second;
  glViewport(x, y, t.width, t.height);
  glDisable(GL_SCISSOR_TEST);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_BLEND);
  glDisable(GL_CULL_FACE);
  copy_.use();
  glUniform1i(copy_.uniform("u_picture"), 0);
  glUniform2i(copy_.uniform("u_origin"), x, y);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, t.colour);
  glBindVertexArray(emptyVao_);
  glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
  glBindVertexArray(0);
  glEnable(GL_DEPTH_TEST);
}

void PictureTargets::clear() {
  for (auto& [picture, t] : targets_) release(t);
  targets_.clear();
}

}  // namespace rf
