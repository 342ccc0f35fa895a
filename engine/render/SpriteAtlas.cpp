#include "engine/render/SpriteAtlas.hpp"

#include <spdlog/spdlog.h>

#include <iterator>

#include "engine/render/GlProgram.hpp"
#include "engine/render/SpriteCells.hpp"
#include "engine/render/UiShaders.hpp"
#include "engine/ui/Sprites.hpp"

namespace rf {

namespace {

// One function per shape, and the choice between them by the cell's id.
std::string bakeSource(const SpriteSet& sprites, const std::vector<int>& ids) {
  std::string s = std::string(shaders::kSpriteBakeHead) + shaders::kSpriteHelpers;
  for (int id : ids) s += "vec2 sprite" + std::to_string(id) + "(vec2 p) {\n" + sprites.shapeOf(id) + "\n}\n";
  s += "vec2 spriteOf(vec2 p) {\n";
  for (int id : ids)
    s += "  if (u_id == " + std::to_string(id) + ") return sprite" + std::to_string(id) + "(p);\n";
  s += "  return vec2(1.0);\n}\n";
  return s + shaders::kSpriteBakeMain;
}

constexpr GLenum kSwitchedOff[] = {GL_DEPTH_TEST, GL_BLEND, GL_CULL_FACE, GL_SCISSOR_TEST};

// What the bake changes of the state the frame is drawn in, put back after it.
struct SavedState {
  GLint drawFramebuffer = 0, readFramebuffer = 0, viewport[4] = {};
  GLfloat clear[4] = {};
  GLboolean enabled[std::size(kSwitchedOff)] = {};
  SavedState() {
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &drawFramebuffer);
    glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &readFramebuffer);
    glGetIntegerv(GL_VIEWPORT, viewport);
    glGetFloatv(GL_COLOR_CLEAR_VALUE, clear);
    for (size_t i = 0; i < std::size(kSwitchedOff); ++i) enabled[i] = glIsEnabled(kSwitchedOff[i]);
  }
  void restore() const {
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, static_cast<GLuint>(drawFramebuffer));
    glBindFramebuffer(GL_READ_FRAMEBUFFER, static_cast<GLuint>(readFramebuffer));
    glViewport(viewport[0], viewport[1], viewport[2], viewport[3]);
    glClearColor(clear[0], clear[1], clear[2], clear[3]);
    for (size_t i = 0; i < std::size(kSwitchedOff); ++i)
      if (enabled[i]) glEnable(kSwitchedOff[i]);
  }
};

}  // namespace

SpriteAtlas::~SpriteAtlas() {
  if (texture_) glDeleteTextures(1, &texture_);
}

bool SpriteAtlas::stale(const SpriteSet& sprites) const {
  if (!bakedOnce_ || baked_.size() != static_cast<size_t>(sprites.size())) return true;
  for (int id = 0; id < sprites.size(); ++id)
    if (!(baked_[static_cast<size_t>(id)] == Baked{sprites.shapeOf(id), sprites.tileOf(id)})) return true;
  return false;
}

void SpriteAtlas::allocate(int width, int height) {
  if (!texture_) glGenTextures(1, &texture_);
  glBindTexture(GL_TEXTURE_2D, texture_);
  if (height != height_) {
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RG8, width, height, 0, GL_RG, GL_UNSIGNED_BYTE, nullptr);
    height_ = height;
  }
  // A distance is exact at any scale when sampled at the base level: no mips.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  texel_ = {1.0f / static_cast<float>(width), 1.0f / static_cast<float>(height)};
}

void SpriteAtlas::drawCells(const std::vector<int>& ids, GLuint program) {
  glUseProgram(program);
  glUniform1f(glGetUniformLocation(program, "u_range"), 2.0f * SpriteCells::kRange);
  const GLint id = glGetUniformLocation(program, "u_id"), cell = glGetUniformLocation(program, "u_cell");
  for (int i : ids) {
    const SpriteCell c = SpriteCells::cellOf(i, baked_[static_cast<size_t>(i)].tile);
    glViewport(c.x, c.y, SpriteCells::kStride, SpriteCells::kStride);
    glUniform1i(id, i);
    glUniform3f(cell, c.originX, c.originY, c.texelsPerUnit);
    glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
  }
}

bool SpriteAtlas::bake(const SpriteSet& sprites) {
  if (!stale(sprites)) return false;
  const int count = sprites.size();
  baked_.clear();
  std::vector<int> ids;
  for (int id = 0; id < count; ++id) {
    baked_.push_back({sprites.shapeOf(id), sprites.tileOf(id)});
    ids.push_back(id);
  }
  bakedOnce_ = true;
  // An id past the set's end draws as the plain square, as SpriteSet::shapeOf says.
  cells_.assign(SpriteSet::kMaxSprites, Vec4(0.0f));
  for (int id = 0; id < SpriteSet::kMaxSprites; ++id) {
    const int from = id < count ? id : SpriteSet::kRect;
    const SpriteCell c = SpriteCells::cellOf(from, sprites.tileOf(from));
    cells_[static_cast<size_t>(id)] = {c.originX, c.originY, c.texelsPerUnit, c.tile};
  }

  const SavedState saved;
  const int width = SpriteCells::width(), height = SpriteCells::heightFor(count);
  allocate(width, height);
  GLuint framebuffer = 0, vao = 0;
  glGenFramebuffers(1, &framebuffer);
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture_, 0);
  if (glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE) {
    for (GLenum capability : kSwitchedOff) glDisable(capability);
    glViewport(0, 0, width, height);
    glClearColor(1.0f, 1.0f, 0.0f, 0.0f);  // far outside every shape and detail
    glClear(GL_COLOR_BUFFER_BIT);
    glGenVertexArrays(1, &vao);
    glBindVertexArray(vao);
    GlProgram all;
    if (all.build("sprite bake", shaders::kSpriteBakeVertex, bakeSource(sprites, ids).c_str())) {
      drawCells(ids, all.id());
    } else {
      // A shape that does not compile leaves its own cell empty, not the others'.
      for (int id : ids) {
        GlProgram one;
        if (one.build("sprite " + std::to_string(id), shaders::kSpriteBakeVertex,
                      bakeSource(sprites, {id}).c_str()))
          drawCells({id}, one.id());
      }
    }
    glBindVertexArray(0);
    glDeleteVertexArrays(1, &vao);
  } else {
    spdlog::error("the sprite atlas cannot be drawn into; sprites will not show");
  }
  saved.restore();
  glDeleteFramebuffers(1, &framebuffer);
  return true;
}

}  // namespace rf
