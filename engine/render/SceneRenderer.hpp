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
  void drawOpaque(const SceneView& view, const RenderSettings& settings, int patternDetail);
  void drawSky(const SceneView& view, const RenderSettings& settings);
  void drawBlended(const SceneView& view, const RenderSettings& settings, int patternDetail);
  int drawCalls() const { return drawCalls_; }
  void resetCounters() { drawCalls_ = 0; }

 private:
  struct Entry {
    uint64_t key;
    float depth;
    uint32_t item;
  };
  void setUniforms(const SceneView& view, const RenderSettings& settings, int patternDetail);
  void drawRuns(const SceneView& view, const std::vector<Entry>& order);

  GlProgram program_, sky_;
  MeshCache meshes_;
  GLuint instances_ = 0, emptyVao_ = 0;
  std::vector<Entry> order_;
  std::vector<int> meshIds_;
  std::vector<DrawInstance> staging_;
  int drawCalls_ = 0;
};

}  // namespace rf
