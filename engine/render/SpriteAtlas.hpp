#pragma once
#include <epoxy/gl.h>

#include <string>
#include <vector>

#include "engine/core/Math.hpp"

namespace rf {

class SpriteSet;

// The shapes of a sprite set baked into one two-channel distance texture
// (to the shape, to its darker detail), so that every sprite is drawn by one
// program sampling it instead of a program per shape. The bake builds one
// program holding every shape, draws each into its cell (SpriteCells) and
// deletes the program again: only the texture stays.
class SpriteAtlas {
 public:
  SpriteAtlas() = default;
  ~SpriteAtlas();
  SpriteAtlas(const SpriteAtlas&) = delete;
  SpriteAtlas& operator=(const SpriteAtlas&) = delete;

  // True when `sprites` holds other shapes than the ones baked: nothing baked
  // yet, another world's set, or a shape replaced under its id.
  bool stale(const SpriteSet& sprites) const;
  // Bakes `sprites` if stale; true when it did. Draws into its own framebuffer
  // with blending and depth off, and puts the framebuffer and viewport back.
  bool bake(const SpriteSet& sprites);
  GLuint texture() const { return texture_; }
  Vec2 texelSize() const { return texel_; }
  // Per id (SpriteSet::kMaxSprites of them): the texel of p = 0, texels per
  // unit, the pattern's period.
  const std::vector<Vec4>& cells() const { return cells_; }

 private:
  struct Baked {
    std::string shape;
    float tile = 0.0f;
    bool operator==(const Baked&) const = default;
  };
  void allocate(int width, int height);
  void drawCells(const std::vector<int>& ids, GLuint program);

  std::vector<Baked> baked_;
  std::vector<Vec4> cells_;
  bool bakedOnce_ = false;
  GLuint texture_ = 0;
  Vec2 texel_{0.0f};
  int height_ = 0;
};

}  // namespace rf
