#pragma once
#include <epoxy/gl.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Math.hpp"

namespace rf {

class SpriteSet;

// The shapes of a sprite set baked into one two-channel distance texture
// (to the shape, to its darker detail), so that every sprite is drawn by one
// program sampling it instead of a program per shape. A shape is baked into
// its cell (SpriteCells, the next free slot) by a small program of its own,
// built, drawn once and deleted: only the texture stays, and the driver never
// holds more than one shape's compiled code at a time. The texture holds the
// rows of cells in use, and grows a row at a time with the cells copied over.
class SpriteAtlas {
 public:
  SpriteAtlas() = default;
  ~SpriteAtlas();
  SpriteAtlas(const SpriteAtlas&) = delete;
  SpriteAtlas& operator=(const SpriteAtlas&) = delete;

  // True when the cell of `id` does not hold the shape `sprites` gives it: not
  // baked yet, or another shape (or period) under that id since.
  bool stale(const SpriteSet& sprites, int id) const;
  // Bakes the shape of `id` if its cell is stale; true when it did. Draws into
  // its own framebuffer and puts the frame's framebuffer, viewport and
  // switches back.
  bool bake(const SpriteSet& sprites, int id);
  // Makes the texture tall enough for these ids (a bit per id) besides the
  // cells it has, in one go: a scene's shapes then never grow it row by row,
  // and no shorter texture is made only to be thrown away.
  void reserve(uint32_t ids);
  // Gives the texture and every cell back: the next shapes start a new atlas.
  void clear();
  GLuint texture() const { return texture_; }
  Vec2 texelSize() const { return texel_; }
  // Per id (SpriteSet::kMaxSprites of them): the texel of p = 0, texels per
  // unit, the pattern's period.
  const std::vector<Vec4>& cells() const { return cells_; }

 private:
  struct Baked {
    std::string shape;
    float tile = 0.0f;
    bool done = false;
  };
  void grow(int rows);
  void bakeCell(const SpriteSet& sprites, int id);

  std::vector<Baked> baked_;  // by id
  std::vector<int> slots_;    // by id, -1 for none yet
  int used_ = 0;              // slots taken
  std::vector<Vec4> cells_;
  GLuint texture_ = 0;
  Vec2 texel_{0.0f};
  int rows_ = 0;
};

}  // namespace rf
