#pragma once
#include <cstdint>
#include <future>
#include <string>
#include <unordered_map>
#include <vector>

namespace rf {

// Signed-distance glyphs of the DejaVu fonts packed into one 8-bit atlas, baked
// on first use. One bake serves every text size; outlines come from the distance.
class FontAtlas {
 public:
  static constexpr int kSize = 1024;                          // atlas width and height in texels
  static constexpr float kBakeSize = 40.0f;                   // pixel height glyphs are baked at
  static constexpr int kPadding = 6;                          // texels of distance around a glyph
  static constexpr float kDistanceScale = 128.0f / kPadding;  // atlas value steps per texel of distance

  enum Font { Regular = 0, Bold = 1 };
  struct Glyph {
    float u0 = 0, v0 = 0, u1 = 0, v1 = 0;  // atlas texture coordinates
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // quad relative to the pen on the baseline, baked pixels, y down
    float advance = 0;
  };

  FontAtlas();
  ~FontAtlas();
  FontAtlas(const FontAtlas&) = delete;
  FontAtlas& operator=(const FontAtlas&) = delete;

  // Reads the two font files; false (with a log line) when one cannot be read.
  bool load(const std::string& regularPath, const std::string& boldPath);
  bool loaded() const { return loaded_; }
  const Glyph& glyph(Font font, uint32_t codepoint);
  // Bakes the printable ASCII glyphs of both fonts on a worker thread, so the
  // first texts of a page or a race cost no frame; adoptPrebaked() places them
  // in the atlas once they are ready (it never waits).
  void startPrebake();
  void adoptPrebaked();
  float kerning(Font font, uint32_t left, uint32_t right) const;  // baked pixels
  float ascent(Font font) const;                                  // baked pixels above the baseline
  float lineHeight(Font font) const;

  const std::vector<uint8_t>& pixels() const { return pixels_; }
  // Rows touched since the last upload; the renderer clears it after uploading.
  bool dirty() const { return dirtyRows_[1] > dirtyRows_[0]; }
  int dirtyBegin() const { return dirtyRows_[0]; }
  int dirtyEnd() const { return dirtyRows_[1]; }
  void clearDirty() {
    dirtyRows_[0] = kSize;
    dirtyRows_[1] = 0;
  }
  // Bumped when the atlas filled up and was emptied: quads laid out before are stale.
  int generation() const { return generation_; }

 private:
  struct Face;
  // A glyph's distance field before it has a place in the atlas.
  struct Bitmap {
    std::vector<uint8_t> pixels;
    int w = 0, h = 0, xoff = 0, yoff = 0;
    float advance = 0;
  };
  struct Prebaked {
    Font font;
    uint32_t codepoint;
    Bitmap bitmap;
  };
  bool place(int w, int h, int& x, int& y);
  void reset();
  Glyph bake(Font font, uint32_t codepoint);
  static Bitmap render(const Face& face, uint32_t codepoint);
  Glyph store(const Bitmap& b);

  std::vector<uint8_t> pixels_;
  std::unordered_map<uint64_t, Glyph> glyphs_;
  Face* faces_[2] = {nullptr, nullptr};
  int shelfX_ = 0, shelfY_ = 0, shelfH_ = 0;
  int dirtyRows_[2] = {kSize, 0};
  int generation_ = 0;
  bool loaded_ = false;
  std::future<std::vector<Prebaked>> prebaked_;
};

}  // namespace rf
