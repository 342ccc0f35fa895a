/*
 * Draws a batch of UI quads with OpenGL, using one small program per look, built on first use.
 * draw cuts up large panels, groups the quads by look, bakes sprite shapes still needed, uploads
 * all vertices at once and issues one call per run. init must succeed first, as it makes the
 * vertex layout, the buffer and the font atlas texture; syncAtlas then fills that texture as
 * glyphs are baked. warm builds and bakes ahead of time, going through the same begin, programFor
 * and end as draw. Every step needs the GL context to be current.
 */
#include "engine/render/UiRenderer.hpp"

#include <algorithm>

#include "engine/render/SpriteCells.hpp"
#include "engine/render/UiRuns.hpp"
#include "engine/render/UiShaders.hpp"
#include "engine/render/UiSlices.hpp"

namespace rf {

// The same 32 separates the sprite from the rest of a look number, and is the number of bits in
// the sprite masks below.
static_assert(SpriteSet::kMaxSprites == 32, "the UI's vertex program holds a cell for each of 32 sprites");

UiRenderer::~UiRenderer() {
  if (vao_) glDeleteVertexArrays(1, &vao_);
  if (buffer_) glDeleteBuffers(1, &buffer_);
  if (atlas_) glDeleteTextures(1, &atlas_);
}

// A look of 101 is 64 + 32 + 5: kind 1, filled, sprite 5. A program that failed to build keeps its
// slot, so later calls return null without building it again. Uniforms are sent on every call,
// since the screen size and the baked cells can change between draws.
GlProgram* UiRenderer::programFor(int look) {
  std::unique_ptr<GlProgram>& slot = programs_[look];
  const int kind = look / 64;
  if (!slot) {
    slot = std::make_unique<GlProgram>();
    const std::string defines =
        "#define KIND " + std::to_string(kind) + "\n#define FILLED " + std::to_string(look / 32 % 2) + "\n";
    const std::string fragment =
        std::string(shaders::kUiFragmentHead) + shaders::kSpriteHelpers + shaders::kUiFragmentMain;
    slot->build("ui look " + std::to_string(look), shaders::kUiVertex, fragment.c_str(), defines);
  }
  if (!slot->id()) return nullptr;
  slot->use();
  glUniform2f(slot->uniform("u_screen"), screen_.x, screen_.y);
  glUniform1i(slot->uniform("u_atlas"), 0);
  glUniform1f(slot->uniform("u_distanceScale"), FontAtlas::kDistanceScale);
  if (kind == UiBatch::Sprite && !sprites_.cells().empty()) {
    glUniform1i(slot->uniform("u_sprites"), 1);
    glUniform2f(slot->uniform("u_spriteTexel"), sprites_.texelSize().x, sprites_.texelSize().y);
    glUniform1f(slot->uniform("u_spriteRange"), 2.0f * SpriteCells::kRange);
    glUniform4fv(slot->uniform("u_cells"), static_cast<GLsizei>(sprites_.cells().size()),
                 &sprites_.cells()[0].x);
  }
  return slot.get();
}

// The two programs are tried before any GL object is made, so a failure here leaves nothing half
// set up.
bool UiRenderer::init() {
  if (!programFor(UiBatch::Rect * 64) || !programFor(UiBatch::Glyph * 64)) return false;
  glGenVertexArrays(1, &vao_);
  glGenBuffers(1, &buffer_);
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, buffer_);
  // The floats of each UiVertex member in order, which must match the struct: the byte offsets
  // come out as 0, 8, 16, 32 and 48.
  const GLint sizes[5] = {2, 2, 4, 4, 4};
  size_t offset = 0;
  for (GLuint i = 0; i < 5; ++i) {
    glEnableVertexAttribArray(i);
    glVertexAttribPointer(i, sizes[i], GL_FLOAT, GL_FALSE, sizeof(UiVertex), reinterpret_cast<void*>(offset));
    offset += sizes[i] * sizeof(float);
  }
  glBindVertexArray(0);
  glGenTextures(1, &atlas_);
  glBindTexture(GL_TEXTURE_2D, atlas_);
  // Rows hold one byte per texel and lie tightly packed, so GL's default alignment of 4 could
  // misread narrow levels. The null data only allocates each level.
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  for (int level = 0; level < mips_.levelCount(); ++level)
    glTexImage2D(GL_TEXTURE_2D, level, GL_R8, mips_.sizeOf(level), mips_.sizeOf(level), 0, GL_RED,
                 GL_UNSIGNED_BYTE, nullptr);
  // Mipmapped filtering needs every level up to the maximum to exist, so the maximum is set to the
  // last one allocated.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, mips_.levelCount() - 1);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  return true;
}

int UiRenderer::syncAtlas(FontAtlas& atlas, int dropLevels) {
  // dropLevels_ starts at -1, so a first call with 0 still counts as a change and sets the base
  // level.
  const bool levelChanged = dropLevels != dropLevels_;
  if (!atlas.dirty() && !levelChanged) return 0;
  int uploaded = 0;
  glBindTexture(GL_TEXTURE_2D, atlas_);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  if (atlas.dirty()) {
    const int y0 = atlas.dirtyBegin(), y1 = atlas.dirtyEnd();
    uploaded = y1 - y0;
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, y0, FontAtlas::kSize, y1 - y0, GL_RED, GL_UNSIGNED_BYTE,
                    atlas.pixels().data() + static_cast<size_t>(y0) * FontAtlas::kSize);
    const std::vector<AtlasMips::Rows> rows = mips_.update(atlas.pixels(), y0, y1);
    for (size_t i = 0; i < rows.size(); ++i) {
      // Entry 0 of the rows is mip level 1, as level 0 was uploaded above. Skipped levels are kept
      // current too, so a change of dropLevels needs no new upload.
      const int level = static_cast<int>(i) + 1, w = mips_.sizeOf(level);
      const AtlasMips::Rows& r = rows[i];
      if (r.end > r.begin)
        glTexSubImage2D(GL_TEXTURE_2D, level, 0, r.begin, w, r.end - r.begin, GL_RED, GL_UNSIGNED_BYTE,
                        mips_.level(level).data() + static_cast<size_t>(r.begin) * w);
    }
    atlas.clearDirty();
  }
  dropLevels_ = dropLevels;
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_BASE_LEVEL, std::clamp(dropLevels, 0, 4));
  return uploaded;
}

bool UiRenderer::warm(int look, const SpriteSet& sprites) {
  const int sprite = look % 32;
  const bool baked = look / 64 == UiBatch::Sprite && sprites_.bake(sprites, sprite);
  look -= sprite;  // every sprite shares its fill's program
  // find is used rather than [], which would add an empty slot for the look.
  const auto it = programs_.find(look);
  const bool built = it != programs_.end() && it->second;
  // Flat insides are drawn both blended and unblended: each state is prepared.
  if (built && (look != kUiSolid * 64 || solidBothWays_)) return baked;
  GlProgram* program = programFor(look);
  if (!program) return true;
  // Six corners on one point: a quad of no area.
  UiVertex none{};
  // The vertices must carry the look's own kind and fill, as the quads of a real draw do.
  none.params = Vec4(static_cast<float>(look / 64), static_cast<float>(sprite), 0.0f, 0.0f);
  none.size = Vec4(1.0f, 1.0f, look / 32 % 2 ? 1.0f : 0.0f, 1.0f);
  begin(std::vector<UiVertex>(6, none));
  glDrawArrays(GL_TRIANGLES, 0, 6);
  if (look == kUiSolid * 64) {
    glDisable(GL_BLEND);  // opaque panel insides are drawn unblended
    glDrawArrays(GL_TRIANGLES, 0, 6);
    solidBothWays_ = true;
  }
  end();
  return true;
}

void UiRenderer::reserveSprites(const std::vector<int>& looks) {
  uint32_t ids = 0;
  // One bit per sprite, so a sprite that appears in several looks is reserved once.
  for (int look : looks)
    if (look / 64 == UiBatch::Sprite) ids |= 1u << (look % 32);
  sprites_.reserve(ids);
}

void UiRenderer::startScene(const std::vector<int>& looks) {
  sprites_.clear();
  // Swapping with an empty vector frees the memory; clear would keep the capacity.
  std::vector<UiVertex>().swap(sliced_);
  std::vector<UiVertex>().swap(grouped_);
  reserveSprites(looks);
}

// The state every UI draw runs in: no depth, blended, the atlas bound and the
// quads uploaded; `end` puts the scene's state back.
void UiRenderer::begin(const std::vector<UiVertex>& quads) {
  glDisable(GL_DEPTH_TEST);
  glEnable(GL_BLEND);
  // Alpha has its own source factor of 1, so the target's alpha builds up as coverage instead of
  // being multiplied by the source alpha twice.
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glActiveTexture(GL_TEXTURE1);
  glBindTexture(GL_TEXTURE_2D, sprites_.texture());
  // Unit 0 is chosen last and so stays the active one for texture calls that follow.
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, atlas_);
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, buffer_);
  glBufferData(GL_ARRAY_BUFFER, quads.size() * sizeof(UiVertex), quads.data(), GL_STREAM_DRAW);
}

void UiRenderer::end() {
  glBindVertexArray(0);
  glDisable(GL_BLEND);
  glEnable(GL_DEPTH_TEST);
}

void UiRenderer::draw(const UiBatch& batch, Vec2 screen, const SpriteSet* sprites) {
  static const SpriteSet builtIn;
  if (!sprites) sprites = &builtIn;
  if (batch.vertices().empty()) return;
  sliceLargePanels(batch.vertices(), sliced_);
  groupByLook(sliced_, grouped_);
  const std::vector<UiVertex>& v = grouped_;
  screen_ = screen;
  // Shapes are baked behind covers (warm); here only those no cover came
  // before, such as a shape replaced mid-scene.
  uint32_t shown = 0;
  // The six vertices of a quad share their params, so the first speaks for all. Adding 0.5 rounds
  // the sprite id, stored as a float, to the nearest integer.
  for (size_t i = 0; i < v.size(); i += 6)
    if (uiLookOf(v[i]) / 64 == UiBatch::Sprite) shown |= 1u << (static_cast<int>(v[i].params.y + 0.5f) % 32);
  for (int id = 0; shown; ++id, shown >>= 1)
    if (shown & 1u) sprites_.bake(*sprites, id);
  glDisable(GL_CULL_FACE);
  begin(v);
  size_t i = 0;
  // Each run reaches as far as look and opacity stay the same: three quads with looks A, A, B give
  // one call of 12 vertices from 0 and one of 6 from 12. Blending is switched off only around an
  // opaque run, so the next run finds it on again.
  while (i < v.size()) {
    const int look = uiLookOf(v[i]);
    const bool opaque = uiOpaque(v[i]);
    size_t j = i + 6;
    while (j < v.size() && uiLookOf(v[j]) == look && uiOpaque(v[j]) == opaque) j += 6;
    if (opaque) glDisable(GL_BLEND);
    if (programFor(look)) glDrawArrays(GL_TRIANGLES, static_cast<GLint>(i), static_cast<GLsizei>(j - i));
    if (opaque) glEnable(GL_BLEND);
    ++draws_;
    i = j;
  }
  end();
}

}  // namespace rf
