#pragma once
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/render/GlProgram.hpp"
#include "engine/render/SceneGather.hpp"

namespace rf {

struct Particle {
  Vec3 position;
  Vec3 velocity;
  float age = 0, life = 1, size = 0.2f;
  Vec4 color{1.0f};
};

// The visual side of particle emitters: simulated here, drawn as billboards.
// Nothing flows back into the game, so the draws need not be deterministic.
class ParticleSimulation {
 public:
  // Steps every emitter in view by `seconds`; emitters that left the view lose their particles.
  void update(const SceneView& view, float seconds);
  const std::vector<Particle>& particles(const ParticleEmitter* e) const;
  size_t emitterCount() const { return states_.size(); }
  struct State {
    ParticleEmitter::Kind kind;
    std::vector<Particle> particles;
    float pending = 0;
    uint64_t seen = 0;
    bool filled = false;
  };
  const std::unordered_map<const ParticleEmitter*, State>& states() const { return states_; }

 private:
  void step(State& s, const EmitterView& e, const SceneView& view, float dt);
  void spawn(State& s, const EmitterView& e, const SceneView& view);
  float random01();
  Vec3 randomIn(Vec3 half) {
    return {(random01() * 2 - 1) * half.x, (random01() * 2 - 1) * half.y, (random01() * 2 - 1) * half.z};
  }

  std::unordered_map<const ParticleEmitter*, State> states_;
  uint64_t frame_ = 0;
  uint32_t seed_ = 0x9e3779b9u;
};

class ParticleRenderer {
 public:
  ~ParticleRenderer();
  bool init();
  void draw(const ParticleSimulation& sim, const SceneView& view, const RenderSettings& settings);
  // Prepares both blend modes with draws that cover no pixel (see SceneRenderer::warm).
  void warm();

 private:
  struct GpuParticle {
    Vec4 positionSize;
    Vec4 color;
  };
  void drawBatch(const std::vector<GpuParticle>& batch);
  GlProgram program_;
  GLuint vao_ = 0, buffer_ = 0;
  std::vector<GpuParticle> glow_, soft_;
};

}  // namespace rf
