/*
 * Bakes sprite shapes into cells of one growing texture and keeps, per id, where its cell lies. A
 * bake gives the id a slot, grows the texture if that slot falls below its last row, rebuilds the
 * cell table and draws the shape through a temporary program and framebuffer. Reserving ahead only
 * makes the texture taller; slots are still handed out by the bakes, in their order. GL work runs
 * between saving and restoring the frame's state, so a bake can happen in the middle of a frame.
 */
#include "engine/render/SpriteAtlas.hpp"

#include <spdlog/spdlog.h>

#include <iterator>

#include "engine/render/GlProgram.hpp"
#include "engine/render/SpriteCells.hpp"
#include "engine/render/UiShaders.hpp"
#include "engine/ui/Sprites.hpp"

namespace rf {

namespace {

// Depth, blending, culling or scissoring could drop or alter the texels a bake writes, so they are
// off while a cell is drawn.
constexpr GLenum kSwitchedOff[] = {GL_DEPTH_TEST, GL_BLEND, GL_CULL_FACE, GL_SCISSOR_TEST};

// What a bake changes of the state the frame is drawn in, put back after it.
struct SavedState {
  // Has to be constructed before the first GL change. Texture and vertex array bindings are not
  // recorded, so whatever draws after a bake binds its own.
  GLint drawFramebuffer = 0, readFramebuffer = 0, program = 0, viewport[4] = {};
  GLfloat clear[4] = {};
  GLboolean enabled[std::size(kSwitchedOff)] = {};
  SavedState() {
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &drawFramebuffer);
    glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &readFramebuffer);
    glGetIntegerv(GL_CURRENT_PROGRAM, &program);
    glGetIntegerv(GL_VIEWPORT, viewport);
    glGetFloatv(GL_COLOR_CLEAR_VALUE, clear);
    for (size_t i = 0; i < std::size(kSwitchedOff); ++i) enabled[i] = glIsEnabled(kSwitchedOff[i]);
  }
  void restore() const {
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, static_cast<GLuint>(drawFramebuffer));
    glBindFramebuffer(GL_READ_FRAMEBUFFER, static_cast<GLuint>(readFramebuffer));
    glUseProgram(static_cast<GLuint>(program));
    glViewport(viewport[0], viewport[1], viewport[2], viewport[3]);
    glClearColor(clear[0], clear[1], clear[2], clear[3]);
    // Enabling alone is enough: a bake leaves all of these off, so those that were off before
    // already are.
    for (size_t i = 0; i < std::size(kSwitchedOff); ++i)
      if (enabled[i]) glEnable(kSwitchedOff[i]);
  }
};

}  // namespace

// Deleting the texture needs the GL context, so the atlas has to go before the context does.
SpriteAtlas::~SpriteAtlas() { clear(); }

void SpriteAtlas::clear() {
  if (texture_) glDeleteTextures(1, &texture_);
  texture_ = 0;
  texel_ = Vec2(0.0f);
  rows_ = used_ = 0;
  baked_.clear();
  slots_.clear();
  cells_.clear();
}

// Shape text and period are compared with what was last baked, so a changed sprite is noticed
// without anyone reporting it.
bool SpriteAtlas::stale(const SpriteSet& sprites, int id) const {
  if (id < 0 || id >= sprites.size()) return false;  // no shape to bake
  if (static_cast<size_t>(id) >= baked_.size()) return true;
  const Baked& b = baked_[static_cast<size_t>(id)];
  return !b.done || b.tile != sprites.tileOf(id) || b.shape != sprites.shapeOf(id);
}

// Changes framebuffer bindings, so callers save the state first. The new rows hold undefined
// texels until their cells are baked.
void SpriteAtlas::grow(int rows) {
  const GLuint old = texture_;
  const int width = SpriteCells::width(), height = rows * SpriteCells::kStride;
  glGenTextures(1, &texture_);
  glBindTexture(GL_TEXTURE_2D, texture_);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RG8, width, height, 0, GL_RG, GL_UNSIGNED_BYTE, nullptr);
  // A distance is exact at any scale when sampled at the base level: no mips.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  if (old) {
    // The cells baked so far keep their places: the old rows are copied, not baked again.
    GLuint framebuffers[2] = {};
    glGenFramebuffers(2, framebuffers);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffers[0]);
    glFramebufferTexture2D(GL_READ_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, old, 0);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, framebuffers[1]);
    glFramebufferTexture2D(GL_DRAW_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture_, 0);
    // rows_ still counts the old texture's rows here; it is updated only after the copy.
    const int copied = rows_ * SpriteCells::kStride;
    glBlitFramebuffer(0, 0, width, copied, 0, 0, width, copied, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glDeleteFramebuffers(2, framebuffers);
    glDeleteTextures(1, &old);
  }
  // Cell origins are kept in texels and stay valid, but this factor and the texture name change,
  // so both are read anew after growing. Two rows make the height 272 and the second factor 1/272.
  texel_ = {1.0f / static_cast<float>(width), 1.0f / static_cast<float>(height)};
  rows_ = rows;
}

void SpriteAtlas::reserve(uint32_t ids) {
  // Counts the slots that would be in use once each wanted id without one had been baked. With 6
  // used and three new ids that is 9, which needs a second row of eight.
  int slots = used_;
  for (int id = 0; ids; ++id, ids >>= 1)
    if ((ids & 1u) && (static_cast<size_t>(id) >= slots_.size() || slots_[static_cast<size_t>(id)] < 0))
      ++slots;
  if (slots == used_) return;
  const int rows = SpriteCells::heightFor(slots) / SpriteCells::kStride;
  if (rows <= rows_) return;
  const SavedState saved;
  grow(rows);
  saved.restore();
}

bool SpriteAtlas::bake(const SpriteSet& sprites, int id) {
  if (!stale(sprites, id)) return false;
  const SavedState saved;
  const size_t count = static_cast<size_t>(sprites.size());
  if (baked_.size() < count) baked_.resize(count);
  if (slots_.size() < count) slots_.resize(count, -1);
  // An id keeps its slot for good, so a changed shape is baked over its old cell and uses no new
  // space.
  int& slot = slots_[static_cast<size_t>(id)];
  if (slot < 0) slot = used_++;
  const int rows = SpriteCells::heightFor(used_) / SpriteCells::kStride;
  if (rows > rows_) grow(rows);
  // Marked done before the drawing, whatever its outcome: a shape that fails to compile is not
  // built again every frame, only once its text or period changes.
  baked_[static_cast<size_t>(id)] = {sprites.shapeOf(id), sprites.tileOf(id), true};
  // A frame bakes the shapes it shows first; an id outside the set reads the
  // atlas's corner, the gutter outside the first shape, and shows nothing.
  cells_.assign(SpriteSet::kMaxSprites, Vec4(0.0f, 0.0f, 1.0f, 0.0f));
  for (size_t i = 0; i < slots_.size(); ++i)
    if (slots_[i] >= 0) {
      // Slot 9 starts at texel (136, 136). A single shape there has its origin at 204 and 64
      // texels per unit; a pattern of period 0.5 has its origin at 140 and 256 texels per unit.
      const SpriteCell c = SpriteCells::cellOf(slots_[i], baked_[i].tile);
      cells_[i] = {c.originX, c.originY, c.texelsPerUnit, c.tile};
    }
  bakeCell(sprites, id);
  saved.restore();
  return true;
}

// Expects the id to have a slot and the texture to reach it, and leaves the GL state changed for
// bake to restore.
void SpriteAtlas::bakeCell(const SpriteSet& sprites, int id) {
  GLuint framebuffer = 0;
  glGenFramebuffers(1, &framebuffer);
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture_, 0);
  if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
    spdlog::error("the sprite atlas cannot be drawn into; sprites will not show");
  } else {
    for (GLenum capability : kSwitchedOff) glDisable(capability);
    const SpriteCell c = SpriteCells::cellOf(slots_[static_cast<size_t>(id)], sprites.tileOf(id));
    // The viewport is the whole cell, gutter included, so the draw fills the gutter with distances
    // too and cannot reach the neighbours.
    glViewport(c.x, c.y, SpriteCells::kStride, SpriteCells::kStride);
    // The shape's text becomes the body of spriteOf, so it has to be GLSL statements that return a
    // vec2 computed from p.
    const std::string fragment = std::string(shaders::kSpriteBakeHead) + shaders::kSpriteHelpers +
                                 "vec2 spriteOf(vec2 p) {\n" + sprites.shapeOf(id) + "\n}\n" +
                                 shaders::kSpriteBakeMain;
    GlProgram program;
    if (program.build("sprite " + std::to_string(id), shaders::kSpriteBakeVertex, fragment.c_str())) {
      // The core profile refuses to draw without a vertex array bound, even when no attribute is
      // read.
      GLuint vao = 0;
      glGenVertexArrays(1, &vao);
      glBindVertexArray(vao);
      program.use();
      glUniform1f(program.uniform("u_range"), 2.0f * SpriteCells::kRange);
      glUniform3f(program.uniform("u_cell"), c.originX, c.originY, c.texelsPerUnit);
      glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
      glBindVertexArray(0);
      glDeleteVertexArrays(1, &vao);
      glUseProgram(0);  // deleted with `program`, not kept for being current
    } else {
      // A shape that does not compile shows as nothing, not as what the cell held.
      glEnable(GL_SCISSOR_TEST);
      // A clear ignores the viewport; the scissor box is what keeps it inside this cell.
      glScissor(c.x, c.y, SpriteCells::kStride, SpriteCells::kStride);
      glClearColor(1.0f, 1.0f, 0.0f, 0.0f);
      glClear(GL_COLOR_BUFFER_BIT);
      glDisable(GL_SCISSOR_TEST);
    }
  }
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glDeleteFramebuffers(1, &framebuffer);
}

}  // namespace rf
