/*
 * Turns font outlines into distance-field glyphs and packs them into one atlas, on demand or ahead
 * of time on a worker. A lookup that misses goes through render, which touches no atlas state, and
 * then store, which finds a place, copies the texels and widens the dirty rows. The worker runs
 * just the render half; adoptPrebaked stores its results later on the caller's thread. When the
 * atlas is full it is emptied and the generation rises, so quads and glyph references held from
 * before must be dropped.
 */
#include "engine/render/FontAtlas.hpp"

#define STB_TRUETYPE_IMPLEMENTATION
#include <fcntl.h>
#include <spdlog/spdlog.h>
#include <stb/stb_truetype.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <memory>

namespace rf {

namespace {

// A font file mapped read-only: only the tables and outlines the atlas reads
// become resident, about a third of a face, and they are shared with the
// system's file cache.
class MappedFile {
 public:
  explicit MappedFile(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return;
    struct stat st {};
    if (fstat(fd, &st) == 0 && st.st_size > 0) {
      void* p = mmap(nullptr, static_cast<size_t>(st.st_size), PROT_READ, MAP_PRIVATE, fd, 0);
      // The mapping stays valid after the descriptor is closed. On failure data_ stays null, which
      // load takes as an unreadable font.
      if (p != MAP_FAILED)
        data_ = static_cast<const unsigned char*>(p), size_ = static_cast<size_t>(st.st_size);
    }
    ::close(fd);
  }
  ~MappedFile() {
    if (data_) munmap(const_cast<unsigned char*>(data_), size_);
  }
  MappedFile(const MappedFile&) = delete;
  MappedFile& operator=(const MappedFile&) = delete;
  const unsigned char* data() const { return data_; }

 private:
  const unsigned char* data_ = nullptr;
  size_t size_ = 0;
};

}  // namespace

// The font info keeps pointers into the mapped file, so the two must live and die together.
struct FontAtlas::Face {
  explicit Face(const std::string& path) : file(path) {}
  MappedFile file;
  stbtt_fontinfo info{};
  float scale = 1;
  float ascent = 0, descent = 0, gap = 0;
};

FontAtlas::FontAtlas() : pixels_(static_cast<size_t>(kSize) * kSize, 0) {}

FontAtlas::~FontAtlas() {
  // The future's own destructor would wait too, but it runs after this body, when the faces are
  // already deleted.
  if (prebaked_.valid()) prebaked_.wait();  // the worker reads the faces
  for (Face* f : faces_) delete f;
}

bool FontAtlas::load(const std::string& regularPath, const std::string& boldPath) {
  if (prebaked_.valid()) prebaked_.get();  // baked from the faces about to go
  const std::string paths[2] = {regularPath, boldPath};
  for (int i = 0; i < 2; ++i) {
    auto face = std::make_unique<Face>(paths[i]);
    const unsigned char* data = face->file.data();
    const int offset = data ? stbtt_GetFontOffsetForIndex(data, 0) : -1;  // -1: not a font
    if (offset < 0 || !stbtt_InitFont(&face->info, data, offset)) {
      spdlog::error("font {} cannot be read: texts are not drawn", paths[i]);
      return false;
    }
    face->scale = stbtt_ScaleForPixelHeight(&face->info, kBakeSize);
    int a = 0, d = 0, g = 0;
    stbtt_GetFontVMetrics(&face->info, &a, &d, &g);
    face->ascent = a * face->scale;
    face->descent = d * face->scale;
    face->gap = g * face->scale;
    delete faces_[i];
    faces_[i] = face.release();
  }
  loaded_ = true;
  return true;
}

float FontAtlas::ascent(Font font) const { return faces_[font] ? faces_[font]->ascent : 0.0f; }

// The descent is negative below the baseline, so subtracting it adds height: 31 - (-9) + 2 gives
// 42.
float FontAtlas::lineHeight(Font font) const {
  const Face* f = faces_[font];
  return f ? f->ascent - f->descent + f->gap : kBakeSize;
}

float FontAtlas::kerning(Font font, uint32_t left, uint32_t right) const {
  const Face* f = faces_[font];
  if (!f) return 0.0f;
  return stbtt_GetCodepointKernAdvance(&f->info, static_cast<int>(left), static_cast<int>(right)) * f->scale;
}

// The returned reference survives later insertions but not a reset, which a later miss can
// trigger. Baking finishes before the new entry goes in, so a reset during it cannot wipe that
// entry.
const FontAtlas::Glyph& FontAtlas::glyph(Font font, uint32_t codepoint) {
  const uint64_t key = static_cast<uint64_t>(font) << 32 | codepoint;
  if (auto it = glyphs_.find(key); it != glyphs_.end()) return it->second;
  return glyphs_.emplace(key, bake(font, codepoint)).first->second;
}

void FontAtlas::reset() {
  glyphs_.clear();
  std::fill(pixels_.begin(), pixels_.end(), 0);
  shelfX_ = shelfY_ = shelfH_ = 0;
  dirtyRows_[0] = 0;
  dirtyRows_[1] = kSize;
  ++generation_;
}

// Shelf packing: glyphs fill a row from left to right, and the tallest sets where the next row
// starts. With shelfX_ at 1000, a glyph 30 wide would pass 1024 and opens a new shelf. One spare
// texel separates neighbours. On false, x and y are untouched.
bool FontAtlas::place(int w, int h, int& x, int& y) {
  if (w > kSize || h > kSize) return false;
  if (shelfX_ + w > kSize) {
    shelfX_ = 0;
    shelfY_ += shelfH_ + 1;
    shelfH_ = 0;
  }
  if (shelfY_ + h > kSize) return false;
  x = shelfX_;
  y = shelfY_;
  shelfX_ += w + 1;
  shelfH_ = std::max(shelfH_, h);
  return true;
}

FontAtlas::Bitmap FontAtlas::render(const Face& f, uint32_t codepoint) {
  Bitmap b;
  const int index = stbtt_FindGlyphIndex(&f.info, static_cast<int>(codepoint));
  int adv = 0, lsb = 0;
  stbtt_GetGlyphHMetrics(&f.info, index, &adv, &lsb);
  b.advance = adv * f.scale;
  // The outline sits at 128 and the value falls by 128 / 6, about 21.3, per texel outwards,
  // reaching 0 six texels away, where the padding ends.
  unsigned char* sdf =
      stbtt_GetGlyphSDF(&f.info, f.scale, index, kPadding, 128, kDistanceScale, &b.w, &b.h, &b.xoff, &b.yoff);
  if (!sdf) {  // a space
    b.w = b.h = 0;
    return b;
  }
  b.pixels.assign(sdf, sdf + static_cast<size_t>(b.w) * b.h);
  stbtt_FreeSDF(sdf, nullptr);
  return b;
}

FontAtlas::Glyph FontAtlas::bake(Font font, uint32_t codepoint) {
  const Face* f = faces_[font];
  if (!f) return Glyph{};
  return store(render(*f, codepoint));
}

FontAtlas::Glyph FontAtlas::store(const Bitmap& b) {
  Glyph g;
  g.advance = b.advance;
  if (b.pixels.empty()) return g;
  const int w = b.w, h = b.h;
  int x = 0, y = 0;
  if (!place(w, h, x, y)) {
    // Full: start over; the glyphs still in use are baked again as they are asked for.
    reset();
    place(w, h, x, y);
  }
  for (int row = 0; row < h; ++row)
    std::copy_n(b.pixels.data() + static_cast<size_t>(row) * w, w,
                pixels_.begin() + static_cast<size_t>(y + row) * kSize + x);
  dirtyRows_[0] = std::min(dirtyRows_[0], y);
  dirtyRows_[1] = std::max(dirtyRows_[1], y + h);
  g.u0 = static_cast<float>(x) / kSize;
  g.v0 = static_cast<float>(y) / kSize;
  g.u1 = static_cast<float>(x + w) / kSize;
  g.v1 = static_cast<float>(y + h) / kSize;
  g.x0 = static_cast<float>(b.xoff);
  g.y0 = static_cast<float>(b.yoff);
  g.x1 = static_cast<float>(b.xoff + w);
  g.y1 = static_cast<float>(b.yoff + h);
  return g;
}

void FontAtlas::startPrebake() {
  // A valid future means a bake is running or waiting to be adopted, so no second one starts.
  if (!loaded_ || prebaked_.valid()) return;
  const Face* faces[2] = {faces_[Regular], faces_[Bold]};
  // The faces are only read (stb_truetype keeps no state in them) and outlive the worker.
  prebaked_ = std::async(std::launch::async, [faces] {
    std::vector<Prebaked> out;
    for (int font = Regular; font <= Bold; ++font)
      for (uint32_t c = 32; c < 127; ++c)
        out.push_back({static_cast<Font>(font), c, render(*faces[font], c)});
    return out;
  });
}

void FontAtlas::adoptPrebaked() {
  // get() below would block on an unfinished bake, hence the zero-length wait. It also leaves the
  // future invalid, so the next call returns here.
  if (!prebaked_.valid() || prebaked_.wait_for(std::chrono::seconds(0)) != std::future_status::ready) return;
  for (const Prebaked& p : prebaked_.get()) {
    const uint64_t key = static_cast<uint64_t>(p.font) << 32 | p.codepoint;
    // A glyph asked for in the meantime already has its place; storing it again would use up atlas
    // space.
    if (!glyphs_.count(key)) glyphs_.emplace(key, store(p.bitmap));
  }
}
}  // namespace rf
