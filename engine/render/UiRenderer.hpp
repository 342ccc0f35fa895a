#pragma once
#include <map>
#include <memory>
#include <utility>

#include "engine/render/AtlasMips.hpp"
#include "engine/render/GlProgram.hpp"
#include "engine/render/SpriteAtlas.hpp"
#include "engine/render/UiBatch.hpp"
#include "engine/ui/Sprites.hpp"

namespace rf {

// Draws a UiBatch in order, one call per run of quads that share a look
// (rect, text, ring or sprite), each look with its own small program. Every
// sprite shape is drawn from one atlas baked from the world's sprite set.
class UiRenderer {
 public:
  ~UiRenderer();
  bool init();
  // Uploads the atlas rows baked since the last frame; `dropLevels` top mip
  // levels are skipped (the texture-quality setting). Returns the rows uploaded.
  int syncAtlas(FontAtlas& atlas, int dropLevels);
  // Sprites are drawn with the shapes `sprites` gives their ids (the built-in
  // ones when null); a set whose shapes are not the ones baked is baked anew.
  void draw(const UiBatch& batch, Vec2 screen, const SpriteSet* sprites);
  int takeDrawCount() { return std::exchange(draws_, 0); }
  // Builds the program of a look (kind * 64 + 32 when filled + the sprite) and
  // prepares it with a draw that covers no pixel, first baking the sprite's
  // shape into the atlas; false when both were ready.
  bool warm(int look, const SpriteSet& sprites);
  // Room in the atlas for the sprites of these looks, before any is baked.
  void reserveSprites(const std::vector<int>& looks);
  // A new scene with these looks: the last scene's shapes and the room its
  // quads took are given back, and the atlas is made for these sprites.
  void startScene(const std::vector<int>& looks);

 private:
  void begin(const std::vector<UiVertex>& quads);
  void end();
  GlProgram* programFor(int look);
  std::map<int, std::unique_ptr<GlProgram>> programs_;  // by look
  SpriteAtlas sprites_;
  Vec2 screen_{1.0f};
  AtlasMips mips_{FontAtlas::kSize};
  std::vector<UiVertex> sliced_;   // this frame's quads with large panels cut up
  std::vector<UiVertex> grouped_;  // and ordered into as few runs of one look as the picture allows
  GLuint vao_ = 0, buffer_ = 0, atlas_ = 0;
  bool solidBothWays_ = false;  // flat insides prepared blended and unblended
  int dropLevels_ = -1;
  int draws_ = 0;
};

}  // namespace rf
