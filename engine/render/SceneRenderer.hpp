#pragma once
#include <cstdint>
#include <vector>

#include "engine/render/GlProgram.hpp"
#include "engine/render/MeshCache.hpp"
#include "engine/render/SceneGather.hpp"

namespace rf {

// Draws the gathered mesh instances: opaque ones roughly front to back in
// instanced runs, then the sky where nothing drew, then blended ones back to front.
class SceneRenderer {
 public:
  SceneRenderer() = default;
  ~SceneRenderer();
  SceneRenderer(const SceneRenderer&) = delete;
  SceneRenderer& operator=(const SceneRenderer&) = delete;

  bool init();
  void drawOpaque(const SceneView& view);
  void drawSky(const SceneView& view, const RenderSettings& settings);
  void drawBlended(const SceneView& view);
  int drawCalls() const { return drawCalls_; }
  static constexpr int kPatterns = 7;
  // Builds a pattern's program and has the driver prepare it for opaque or
  // blended drawing with one draw that covers no pixel, so the first frame
  // that shows it pays nothing (the software rasteriser compiles per state).
  void warm(int pattern, bool blended);
  // Starts a frame: counters back to zero, uniforms due again.
  void beginFrame(const SceneView& view, const RenderSettings& settings, int patternDetail);

 private:
  struct Entry {
    uint64_t key;
    float depth;
    uint32_t item;
  };
  // The program of a pattern for opaque or blended surfaces, built on first
  // use, with this frame's uniforms set.
  GlProgram* programFor(int pattern, bool blended);
  void setUniforms(GlProgram& p);
  // Into the instance buffer from its start.
  void uploadInstances(const DrawInstance* instances, size_t count);
  void drawRuns(const SceneView& view, const std::vector<Entry>& order, bool blended);
  void drawSun(const SceneView& view, const RenderSettings& settings, const Mat4& rotationProjection);

  GlProgram programs_[kPatterns][2], sky_, sun_;
  bool failed_[kPatterns][2] = {};
  uint64_t uniformFrame_[kPatterns][2] = {};
  uint64_t frame_ = 0;
  const SceneView* view_ = nullptr;
  const RenderSettings* settings_ = nullptr;
  int patternDetail_ = 0;
  MeshCache meshes_;
  GLuint instances_ = 0, emptyVao_ = 0;
  size_t instanceBytes_ = 0;  // the instance buffer's storage
  std::vector<Entry> order_;
  std::vector<int> meshIds_;
  std::vector<DrawInstance> staging_;
  int drawCalls_ = 0;
};

}  // namespace rf
