#include "engine/render/SceneRenderer.hpp"

#include <algorithm>
#include <cmath>
#include <glm/gtc/type_ptr.hpp>

#include "engine/render/SceneShaders.hpp"
#include "engine/render/SkyBands.hpp"

namespace rf {

namespace {

// Depth slabs that double in size: opaque runs stay roughly front to back
// while each slab still batches its instances by mesh.
int patternOf(const DrawItem& item) { return static_cast<int>(item.instance.emissive.w + 0.5f); }

uint64_t slabOf(float depth) {
  const float d = std::max(depth, 1.0f);
  return static_cast<uint64_t>(std::min(15, static_cast<int>(std::log2(d))));
}

// Flat ground (road, pavement, sand, lane lines: planes) hides nothing that
// stands on it, and a plane as long as a road segment has a poor centre depth
// to sort by. Drawn after everything else, its pixels under cars and
// buildings fail the depth test instead of being shaded and then covered.
uint64_t opaqueGroupOf(const DrawItem& item) {
  const uint64_t ground = item.mesh.shape == Shape::Plane ? 1 : 0;
  return ground << 4 | slabOf(item.depth);
}

}  // namespace

SceneRenderer::~SceneRenderer() {
  if (instances_) glDeleteBuffers(1, &instances_);
  if (emptyVao_) glDeleteVertexArrays(1, &emptyVao_);
}

bool SceneRenderer::init() {
  if (!programFor(0, false)) return false;
  if (!sky_.build("sky", shaders::kSkyVertex, shaders::kSkyFragment)) return false;
  sun_.build("sun", shaders::kSunVertex, shaders::kSunFragment);  // without it the sky just has no disc
  meshes_.init();
  glGenBuffers(1, &instances_);
  glGenVertexArrays(1, &emptyVao_);
  return true;
}

void SceneRenderer::beginFrame(const SceneView& view, const RenderSettings& settings, int patternDetail) {
  drawCalls_ = 0;
  ++frame_;
  view_ = &view;
  settings_ = &settings;
  patternDetail_ = patternDetail;
}

GlProgram* SceneRenderer::programFor(int pattern, bool blended) {
  pattern = std::clamp(pattern, 0, kPatterns - 1);
  // Each program the driver keeps costs memory; stripes are the checker's.
  if (pattern == static_cast<int>(Pattern::Stripes)) pattern = static_cast<int>(Pattern::Checker);
  const int b = blended ? 1 : 0;
  GlProgram& p = programs_[pattern][b];
  if (!p.id() && !failed_[pattern][b]) {
    const std::string defines =
        "#define PATTERN " + std::to_string(pattern) + "\n#define BLENDED " + std::to_string(b) + "\n";
    const std::string name = "scene pattern " + std::to_string(pattern) + (blended ? " blended" : "");
    failed_[pattern][b] = !p.build(name, shaders::kSceneVertex, shaders::kSceneFragment, defines);
  }
  if (!p.id()) return nullptr;
  if (view_ && uniformFrame_[pattern][b] != frame_) {
    uniformFrame_[pattern][b] = frame_;
    setUniforms(p);
  }
  return &p;
}

void SceneRenderer::setUniforms(GlProgram& p) {
  const SceneView& view = *view_;
  const RenderSettings& s = *settings_;
  p.use();
  glUniformMatrix4fv(p.uniform("u_viewProjection"), 1, GL_FALSE, glm::value_ptr(view.camera.viewProjection));
  glUniform3fv(p.uniform("u_cameraPosition"), 1, glm::value_ptr(view.camera.position));
  glUniform3fv(p.uniform("u_lightDirection"), 1, glm::value_ptr(view.lightDirection));
  glUniform3fv(p.uniform("u_lightColor"), 1, glm::value_ptr(view.lightColor));
  glUniform3fv(p.uniform("u_ambient"), 1, glm::value_ptr(s.ambient));
  const float bendScale = s.bendEnabled ? s.bendScale : 0.0f;
  glUniform3f(p.uniform("u_bend"), s.bendHorizontal, s.bendVertical, bendScale);
  glUniform2f(p.uniform("u_fog"), s.fogStart, s.fogEnd);
  glUniform3fv(p.uniform("u_fogColor"), 1, glm::value_ptr(s.fogColor));
  glUniform1i(p.uniform("u_detail"), patternDetail_);
}

void SceneRenderer::uploadInstances(const DrawInstance* instances, size_t count) {
  const size_t bytes = std::max<size_t>(1, count) * sizeof(DrawInstance);
  glBindBuffer(GL_ARRAY_BUFFER, instances_);
  // The storage stays from pass to pass and frame to frame: new storage each
  // time cost the driver an allocation and the kernel its fresh pages. It
  // grows with room to spare, so a busier frame seldom makes it again.
  if (bytes > instanceBytes_) {
    instanceBytes_ = bytes + bytes / 2;
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instanceBytes_), nullptr, GL_STREAM_DRAW);
  }
  if (count > 0) glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), instances);
}

void SceneRenderer::drawRuns(const SceneView& view, const std::vector<Entry>& order, bool blended) {
  staging_.clear();
  for (const Entry& e : order) staging_.push_back(view.items[e.item].instance);
  uploadInstances(staging_.data(), staging_.size());
  glBindVertexArray(meshes_.vao());
  size_t i = 0;
  while (i < order.size()) {
    const DrawItem& first = view.items[order[i].item];
    const int mesh = meshIds_[order[i].item];
    const int pattern = patternOf(first);
    size_t j = i + 1;
    while (j < order.size() && meshIds_[order[j].item] == mesh &&
           patternOf(view.items[order[j].item]) == pattern &&
           view.items[order[j].item].doubleSided == first.doubleSided)
      ++j;
    GlProgram* program = programFor(pattern, blended);
    if (!program) {
      i = j;
      continue;
    }
    program->use();
    if (first.doubleSided)
      glDisable(GL_CULL_FACE);
    else
      glEnable(GL_CULL_FACE);
    meshes_.bindInstances(instances_, i);
    const MeshCache::Range& r = meshes_.range(mesh);
    glDrawElementsInstancedBaseVertex(GL_TRIANGLES, r.indexCount, GL_UNSIGNED_INT,
                                      reinterpret_cast<void*>(static_cast<size_t>(r.firstIndex) * 4),
                                      static_cast<GLsizei>(j - i), r.baseVertex);
    ++drawCalls_;
    i = j;
  }
  glBindVertexArray(0);
}

void SceneRenderer::warm(int pattern, bool blended) {
  GlProgram* program = programFor(pattern, blended);
  if (!program) return;
  program->use();
  // One instance with a zero matrix: every corner lands on one point.
  const DrawInstance nothing{};
  uploadInstances(&nothing, 1);
  glBindVertexArray(meshes_.vao());
  const int mesh = meshes_.idOf(normalizedKey(Shape::Box, 1, 1));
  meshes_.bindInstances(instances_, 0);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LESS);
  glDepthMask(blended ? GL_FALSE : GL_TRUE);
  if (blended) {
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  }
  const MeshCache::Range& r = meshes_.range(mesh);
  glDrawElementsInstancedBaseVertex(GL_TRIANGLES, 3, GL_UNSIGNED_INT,
                                    reinterpret_cast<void*>(static_cast<size_t>(r.firstIndex) * 4), 1,
                                    r.baseVertex);
  glBindVertexArray(0);
  glDisable(GL_BLEND);
  glDepthMask(GL_TRUE);
}

void SceneRenderer::drawOpaque(const SceneView& view) {
  if (!view.camera.found) return;
  meshIds_.resize(view.items.size());
  order_.clear();
  for (uint32_t i = 0; i < view.items.size(); ++i) {
    const DrawItem& it = view.items[i];
    meshIds_[i] = meshes_.idOf(it.mesh);
    if (it.blended) continue;
    const uint64_t key = opaqueGroupOf(it) << 32 | static_cast<uint64_t>(patternOf(it)) << 24 |
                         static_cast<uint64_t>(meshIds_[i]) << 1 | (it.doubleSided ? 1 : 0);
    order_.push_back({key, it.depth, i});
  }
  std::sort(order_.begin(), order_.end(), [](const Entry& a, const Entry& b) {
    return a.key != b.key ? a.key < b.key : a.depth < b.depth;
  });
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LESS);
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  glFrontFace(GL_CW);  // the view flips the world's left-handed winding
  glCullFace(GL_BACK);
  drawRuns(view, order_, false);
}

void SceneRenderer::drawSky(const SceneView& view, const RenderSettings& s) {
  if (!sky_.id()) return;
  sky_.use();
  Mat4 rotationOnly = view.camera.view;
  rotationOnly[3] = Vec4(0, 0, 0, 1);
  const Mat4 rotationProjection = view.camera.projection * rotationOnly;
  const Mat4 inv = glm::inverse(rotationProjection);
  const Vec3 toSun = -view.lightDirection;
  glUniformMatrix4fv(sky_.uniform("u_inverseViewProjection"), 1, GL_FALSE, glm::value_ptr(inv));
  glUniform3fv(sky_.uniform("u_top"), 1, glm::value_ptr(s.skyTop));
  glUniform3fv(sky_.uniform("u_horizon"), 1, glm::value_ptr(s.skyHorizon));
  glUniform2i(sky_.uniform("u_grid"), kSkyColumns, kSkyRows);
  glUniform3fv(sky_.uniform("u_sunDirection"), 1, glm::value_ptr(toSun));
  glUniform3fv(sky_.uniform("u_sunGlow"), 1, glm::value_ptr(s.sunGlow));
  glUniform4f(sky_.uniform("u_haze"), s.hazeColor.r, s.hazeColor.g, s.hazeColor.b,
              std::clamp(s.haze, 0.0f, 1.0f));
  const SkyRowRange rows = skyRowsAboveHorizon(inv);
  if (rows.count == 0) return;
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glDepthMask(GL_FALSE);
  glDisable(GL_CULL_FACE);
  glBindVertexArray(emptyVao_);
  glDrawArrays(GL_TRIANGLES, rows.first * kSkyColumns * 6, rows.count * kSkyColumns * 6);
  drawSun(view, s, rotationProjection);
  glBindVertexArray(0);
  glDepthFunc(GL_LESS);
  glDepthMask(GL_TRUE);
}

void SceneRenderer::drawSun(const SceneView& view, const RenderSettings& s, const Mat4& rotationProjection) {
  const Vec3 toSun = -view.lightDirection;
  if (!sun_.id() || s.sunDisc == Vec3(0.0f) || toSun.y <= 0.0f) return;
  sun_.use();
  glUniformMatrix4fv(sun_.uniform("u_rotationProjection"), 1, GL_FALSE, glm::value_ptr(rotationProjection));
  glUniform3fv(sun_.uniform("u_sunDirection"), 1, glm::value_ptr(toSun));
  glUniform1f(sun_.uniform("u_radius"), std::tan(glm::radians(std::clamp(s.sunSize, 0.1f, 30.0f) * 0.5f)));
  glUniform3fv(sun_.uniform("u_color"), 1, glm::value_ptr(s.sunDisc));
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
  glDisable(GL_BLEND);
}

void SceneRenderer::drawBlended(const SceneView& view) {
  if (!view.camera.found) return;
  order_.clear();
  // Back to front by depth slab; inside a slab by mesh, so the many small
  // shadows and marks on the road still batch (they rarely overlap).
  for (uint32_t i = 0; i < view.items.size(); ++i) {
    const DrawItem& it = view.items[i];
    if (!it.blended) continue;
    const uint64_t key = (15 - slabOf(it.depth)) << 32 | static_cast<uint64_t>(patternOf(it)) << 24 |
                         static_cast<uint64_t>(meshIds_[i]) << 1 | (it.doubleSided ? 1 : 0);
    order_.push_back({key, it.depth, i});
  }
  if (order_.empty()) return;
  std::sort(order_.begin(), order_.end(), [](const Entry& a, const Entry& b) {
    return a.key != b.key ? a.key < b.key : a.depth > b.depth;
  });
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glDepthMask(GL_FALSE);
  // Decals lie on the road: pull them towards the camera a little.
  glEnable(GL_POLYGON_OFFSET_FILL);
  glPolygonOffset(-1.0f, -2.0f);
  drawRuns(view, order_, true);
  glDisable(GL_POLYGON_OFFSET_FILL);
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
}

}  // namespace rf
