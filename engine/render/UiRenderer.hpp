#pragma once
#include "engine/render/GlProgram.hpp"
#include "engine/render/UiBatch.hpp"

namespace rf {

// Draws a UiBatch in one call, glyphs and shapes with one program.
class UiRenderer {
 public:
  ~UiRenderer();
  bool init();
  // Uploads the atlas rows baked since the last frame; `dropLevels` top mip
  // levels are skipped (the texture-quality setting).
  void syncAtlas(FontAtlas& atlas, int dropLevels);
  void draw(const UiBatch& batch, Vec2 screen);

 private:
  GlProgram program_;
  GLuint vao_ = 0, buffer_ = 0, atlas_ = 0;
  int dropLevels_ = -1;
};

}  // namespace rf
