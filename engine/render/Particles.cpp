/*
 * Simulates particles on the CPU and draws them as camera-facing quads. Each update finds or
 * creates a state for every emitter in the view, steps it, and drops the states of emitters no
 * longer there. Snow keeps a fixed population wrapped around the camera, while the other kinds
 * spawn by rate, move and expire. The renderer reads those states, turns age into colour and size,
 * and draws two instanced batches, alpha-blended and then additive. Its init must succeed before
 * draw or warm does anything.
 */
#include "engine/render/Particles.hpp"

#include <algorithm>
#include <cmath>
#include <glm/gtc/type_ptr.hpp>

namespace rf {

namespace {

using Kind = ParticleEmitter::Kind;

// The limit holds per emitter, not for the whole scene.
constexpr size_t kMaxParticles = 4000;

// Glowing kinds are blended additively, so overlapping particles brighten; the rest use ordinary
// alpha blending.
bool glows(Kind k) { return k == Kind::Sparks || k == Kind::Flame; }

// The four vertex ids give the corners (-1,-1), (1,-1), (-1,1) and (1,1), so no corner buffer is
// needed. The bend grows with the square of the distance ahead in z: at d = 10 and scale 0.001 the
// offset is 0.1 times the bend. Bend and fog use the particle's centre, before the corner offset,
// so a quad stays flat and evenly fogged. Fog also lowers alpha, so a fully fogged particle
// vanishes. The 1e-3 avoids dividing by zero when fog start and end coincide.
const char* kVertex = R"(#version 330 core
layout(location = 0) in vec4 i_positionSize;
layout(location = 1) in vec4 i_color;
uniform mat4 u_viewProjection;
uniform vec3 u_right;
uniform vec3 u_up;
uniform vec3 u_cameraPosition;
uniform vec3 u_bend;
uniform vec2 u_fog;
uniform vec3 u_fogColor;
out vec2 v_corner;
out vec4 v_color;
void main() {
  vec2 corner = vec2(gl_VertexID & 1, (gl_VertexID >> 1) & 1) * 2.0 - 1.0;
  vec3 p = i_positionSize.xyz;
  float d = max(0.0, p.z - u_cameraPosition.z);
  p.xy += u_bend.xy * (d * d * u_bend.z);
  float fog = clamp((length(p - u_cameraPosition) - u_fog.x) / max(u_fog.y - u_fog.x, 1e-3), 0.0, 1.0);
  p += (corner.x * u_right + corner.y * u_up) * i_positionSize.w;
  v_corner = corner;
  v_color = vec4(mix(i_color.rgb, u_fogColor, fog), i_color.a * (1.0 - fog));
  gl_Position = u_viewProjection * vec4(p, 1.0);
}
)";

// r is the squared distance from the centre, so alpha falls with its fourth power: halfway out r
// is 0.25 and alpha keeps 0.9375. The min makes the corners outside the circle fully transparent.
const char* kFragment = R"(#version 330 core
in vec2 v_corner;
in vec4 v_color;
out vec4 o_color;
void main() {
  float r = min(dot(v_corner, v_corner), 1.0);
  o_color = vec4(v_color.rgb, v_color.a * (1.0 - r * r));
}
)";

}  // namespace

// The low 8 bits, the least random in this kind of generator, are dropped. The other 24 fit a
// float exactly, so the result stays below 1.
float ParticleSimulation::random01() {
  seed_ = seed_ * 1664525u + 1013904223u;
  return static_cast<float>(seed_ >> 8) / static_cast<float>(1u << 24);
}

const std::vector<Particle>& ParticleSimulation::particles(const ParticleEmitter* e) const {
  static const std::vector<Particle> none;
  auto it = states_.find(e);
  return it == states_.end() ? none : it->second.particles;
}

void ParticleSimulation::update(const SceneView& view, float seconds) {
  ++frame_;
  // After a long stall the step is cut to 0.1 s, so particles do not leap or spawn in a flood.
  const float dt = std::clamp(seconds, 0.0f, 0.1f);
  for (const EmitterView& e : view.emitters) {
    State& s = states_[e.emitter];
    // A state with seen 0 has just been created by the lookup above. A changed kind also starts
    // afresh, since old particles carry the velocity and life of the former kind.
    if (s.seen == 0 || s.kind != e.emitter->kind) s = State{e.emitter->kind, {}, 0, 0, false};
    // Must follow the reset, which replaces the whole state; the erase below removes states
    // without this frame's stamp.
    s.seen = frame_;
    step(s, e, view, dt);
  }
  std::erase_if(states_, [this](const auto& kv) { return kv.second.seen != frame_; });
}

void ParticleSimulation::spawn(State& s, const EmitterView& e, const SceneView& view) {
  const ParticleEmitter& pe = *e.emitter;
  Particle p;
  // Life varies from 0.7 to 1.3 times the lifetime and is at least 0.035 s, so lookOf can divide
  // by it.
  p.life = std::max(0.05f, pe.lifetime) * (0.7f + 0.6f * random01());
  p.size = pe.particleSize * (0.6f + 0.8f * random01());
  p.color = pe.color;
  const Vec3 half = glm::max(pe.area * 0.5f, Vec3(0.0f));
  // The tiny z offset keeps normalize away from a zero vector when the emitter's z axis is scaled
  // to nothing.
  const Vec3 forward = glm::normalize(Vec3(e.world[2]) + Vec3(0, 0, 1e-6f));
  switch (pe.kind) {
    case Kind::Snow:
      // Around the camera, a little ahead: the snow goes where the player goes.
      p.position = view.camera.position + view.camera.forward * (half.z * 0.6f) + randomIn(half);
      p.velocity = {random01() - 0.5f, -pe.speed * (0.7f + 0.6f * random01()), random01() - 0.5f};
      // Flakes do not expire; step moves and wraps them without ageing them.
      p.life = 1e9f;
      break;
    case Kind::Sparks:
      p.position = Vec3(e.world * Vec4(randomIn(half), 1.0f));
      p.velocity = randomIn(Vec3(1.0f)) * pe.speed + Vec3(0, pe.speed * 0.8f, 0);
      break;
    case Kind::Flame:
      p.position = Vec3(e.world * Vec4(randomIn(half), 1.0f));
      p.velocity = -forward * pe.speed + randomIn(Vec3(0.3f));
      break;
    case Kind::Smoke:
      p.position = Vec3(e.world * Vec4(randomIn(half), 1.0f));
      p.velocity = Vec3(0, pe.speed * 0.5f, 0) + randomIn(Vec3(0.3f));
      break;
    case Kind::Confetti: {
      p.position = Vec3(e.world * Vec4(randomIn(half), 1.0f));
      p.velocity = randomIn(Vec3(1.0f)) * pe.speed;
      static const Vec4 colours[] = {
          {1, 0.3f, 0.3f, 1}, {1, 0.85f, 0.2f, 1}, {0.3f, 0.8f, 1, 1}, {0.5f, 1, 0.4f, 1}};
      // The factor just under 4 keeps the index within 0 to 3: 0.99 gives 3.96, which truncates to
      // 3.
      p.color = colours[static_cast<int>(random01() * 3.999f)];
      break;
    }
  }
  s.particles.push_back(p);
}

void ParticleSimulation::step(State& s, const EmitterView& e, const SceneView& view, float dt) {
  const ParticleEmitter& pe = *e.emitter;
  if (pe.kind == Kind::Snow) {
    // The number that would be alive at a steady rate: 100 per second for 6 seconds is 600 flakes,
    // all present from the first step.
    const size_t want = std::min(kMaxParticles, static_cast<size_t>(std::max(0.0f, pe.rate * pe.lifetime)));
    while (s.particles.size() < want) spawn(s, e, view);
    if (s.particles.size() > want) s.particles.resize(want);
    // Flakes wrap around a box that follows the camera.
    const Vec3 half = glm::max(pe.area * 0.5f, Vec3(0.5f));
    // The same centre as in spawn; the two must agree, or new flakes would jump on their first
    // wrap.
    const Vec3 centre = view.camera.position + view.camera.forward * (half.z * 0.6f);
    for (Particle& p : s.particles) {
      p.position += p.velocity * dt;
      Vec3 rel = p.position - centre;
      // Brings each axis back into [-half, half): with half 10, an offset of 12 gives floor(22 /
      // 20) = 1 and becomes -8. The 0.5 minimum on half keeps the divisor above zero.
      for (int a = 0; a < 3; ++a)
        rel[a] = rel[a] - 2 * half[a] * std::floor((rel[a] + half[a]) / (2 * half[a]));
      p.position = centre + rel;
    }
    return;
  }
  // Fractions carry over between frames: 30 per second at 1/60 s adds 0.5, so one particle appears
  // every second frame.
  s.pending += std::max(0.0f, pe.rate) * dt;
  while (s.pending >= 1.0f && s.particles.size() < kMaxParticles) {
    spawn(s, e, view);
    s.pending -= 1.0f;
  }
  // While the emitter is at its limit the debt would keep growing and burst out once there was
  // room; this caps it at one particle.
  s.pending = std::min(s.pending, 1.0f);
  const Vec3 gravity = pe.kind == Kind::Sparks     ? Vec3(0, -9.8f, 0)
                       : pe.kind == Kind::Confetti ? Vec3(0, -1.5f, 0)
                                                   : Vec3(0.0f);
  for (Particle& p : s.particles) {
    p.age += dt;
    p.velocity += gravity * dt;
    p.position += p.velocity * dt;
  }
  // Runs after ageing, so drawn particles are still younger than their life.
  std::erase_if(s.particles, [](const Particle& p) { return p.age >= p.life; });
}

ParticleRenderer::~ParticleRenderer() {
  if (vao_) glDeleteVertexArrays(1, &vao_);
  if (buffer_) glDeleteBuffers(1, &buffer_);
}

bool ParticleRenderer::init() {
  if (!program_.build("particles", kVertex, kFragment)) return false;
  glGenVertexArrays(1, &vao_);
  glGenBuffers(1, &buffer_);
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, buffer_);
  // Position with half size, then colour, both advancing once per instance rather than per vertex.
  for (GLuint i = 0; i < 2; ++i) {
    glEnableVertexAttribArray(i);
    glVertexAttribPointer(i, 4, GL_FLOAT, GL_FALSE, sizeof(GpuParticle),
                          reinterpret_cast<void*>(i * sizeof(Vec4)));
    glVertexAttribDivisor(i, 1);
  }
  glBindVertexArray(0);
  return true;
}

namespace {

// How a particle looks at its age: flames cool from the emitter's colour to
// orange and fade, sparks and smoke fade, smoke grows.
Vec4 lookOf(Kind kind, const Particle& p, float& size) {
  // size comes in as the particle's base size and is scaled in place. At t = 0.5 a flame has 0.7
  // of its size and half its alpha, while smoke has doubled in size and is down to 0.3 of its
  // alpha.
  const float t = std::clamp(p.age / p.life, 0.0f, 1.0f);
  Vec4 c = p.color;
  switch (kind) {
    case Kind::Flame:
      c = glm::mix(c, Vec4(1.0f, 0.35f, 0.05f, c.a), t);
      c.a *= 1.0f - t;
      size *= 1.0f - 0.6f * t;
      break;
    case Kind::Sparks:
      c.a *= 1.0f - t;
      size *= 1.0f - 0.5f * t;
      break;
    case Kind::Smoke:
      c.a *= (1.0f - t) * 0.6f;
      size *= 1.0f + 2.0f * t;
      break;
    case Kind::Confetti:
      // Stays at full alpha until t = 0.75, then fades: at 0.9 it is 0.4.
      c.a *= std::min(1.0f, 4.0f * (1.0f - t));
      break;
    case Kind::Snow:
      break;
  }
  return c;
}

}  // namespace

void ParticleRenderer::draw(const ParticleSimulation& sim, const SceneView& view, const RenderSettings& s) {
  if (!view.camera.found || !program_.id()) return;
  glow_.clear();
  soft_.clear();
  for (const auto& [emitter, state] : sim.states())
    for (const Particle& p : state.particles) {
      float size = p.size;
      const Vec4 c = lookOf(state.kind, p, size);
      (glows(state.kind) ? glow_ : soft_).push_back({Vec4(p.position, size * 0.5f), c});
    }
  if (glow_.empty() && soft_.empty()) return;
  program_.use();
  // The first two columns of the inverse view are the camera's right and up axes in the world,
  // which turn the quads towards it.
  const Mat4 inv = glm::inverse(view.camera.view);
  glUniformMatrix4fv(program_.uniform("u_viewProjection"), 1, GL_FALSE,
                     glm::value_ptr(view.camera.viewProjection));
  glUniform3fv(program_.uniform("u_right"), 1, glm::value_ptr(Vec3(inv[0])));
  glUniform3fv(program_.uniform("u_up"), 1, glm::value_ptr(Vec3(inv[1])));
  glUniform3fv(program_.uniform("u_cameraPosition"), 1, glm::value_ptr(view.camera.position));
  glUniform3f(program_.uniform("u_bend"), s.bendHorizontal, s.bendVertical,
              s.bendEnabled ? s.bendScale : 0.0f);
  glUniform2f(program_.uniform("u_fog"), s.fogStart, s.fogEnd);
  glUniform3fv(program_.uniform("u_fogColor"), 1, glm::value_ptr(s.fogColor));
  glEnable(GL_DEPTH_TEST);
  // Particles are hidden by solid geometry but write no depth, so their transparent edges do not
  // cut holes in those drawn later.
  glDepthMask(GL_FALSE);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  drawBatch(soft_);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE);
  drawBatch(glow_);
  glDisable(GL_BLEND);
  glDepthMask(GL_TRUE);
}

// Draws once in each blend mode, so work a driver puts off until the first such draw happens here
// and not mid-scene. The single particle has size 0 and covers no pixels; an empty batch would
// return from drawBatch without drawing.
void ParticleRenderer::warm() {
  if (!program_.id()) return;
  program_.use();
  const std::vector<GpuParticle> nothing(1, GpuParticle{Vec4(0.0f), Vec4(0.0f)});  // size 0
  glEnable(GL_DEPTH_TEST);
  glDepthMask(GL_FALSE);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  drawBatch(nothing);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE);
  drawBatch(nothing);
  glDisable(GL_BLEND);
  glDepthMask(GL_TRUE);
}

void ParticleRenderer::drawBatch(const std::vector<GpuParticle>& batch) {
  if (batch.empty()) return;
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, buffer_);
  // Allocates new storage on each call, so the second batch does not overwrite data the first draw
  // may still be reading. The caller sets program and blending.
  glBufferData(GL_ARRAY_BUFFER, batch.size() * sizeof(GpuParticle), batch.data(), GL_STREAM_DRAW);
  glDrawArraysInstanced(GL_TRIANGLE_STRIP, 0, 4, static_cast<GLsizei>(batch.size()));
  glBindVertexArray(0);
}

}  // namespace rf
