#include "engine/render/Renderer.hpp"

#include <epoxy/gl.h>

#include "engine/render/FontAtlas.hpp"
#include "engine/render/Particles.hpp"
#include "engine/render/SceneRenderer.hpp"
#include "engine/render/UiPainter.hpp"
#include "engine/render/UiRenderer.hpp"

namespace rf {

struct Renderer::Impl {
  SceneRenderer scene;
  ParticleSimulation particles;
  ParticleRenderer particleRenderer;
  FontAtlas atlas;
  UiPainter painter{atlas};
  UiRenderer ui;
  UiBatch batch;
  SceneView view;
};

Renderer::Renderer() : impl_(std::make_unique<Impl>()) {}
Renderer::~Renderer() = default;

std::string defaultRegularFont() { return "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"; }
std::string defaultBoldFont() { return "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"; }

bool Renderer::init(const std::string& regularFont, const std::string& boldFont) {
  impl_->atlas.load(regularFont, boldFont);  // without fonts the game still draws, minus its texts
  return impl_->scene.init() && impl_->particleRenderer.init() && impl_->ui.init();
}

void Renderer::render(const World& world, const RenderSettings& settings, Vec2 drawable, const RenderOptions& o) {
  Impl& m = *impl_;
  const int w = static_cast<int>(drawable.x), h = static_cast<int>(drawable.y);
  glViewport(0, 0, w, h);
  gatherScene(world, settings, h > 0 ? drawable.x / drawable.y : 1.0f, m.view);
  const Vec3 clear = m.view.camera.found ? settings.skyHorizon : Vec3(0.06f, 0.07f, 0.1f);
  glClearColor(clear.r, clear.g, clear.b, 1.0f);
  glDepthMask(GL_TRUE);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  m.scene.resetCounters();
  if (m.view.camera.found) {
    const int detail = o.textureQuality;
    m.scene.drawOpaque(m.view, settings, detail);
    m.scene.drawSky(m.view, settings);
    m.scene.drawBlended(m.view, settings, detail);
    m.particles.update(m.view, o.frameSeconds);
    m.particleRenderer.draw(m.particles, m.view, settings);
  }
  m.painter.paint(world, drawable, o.focused, o.realTime, m.batch);
  m.ui.syncAtlas(m.atlas, o.textureQuality);
  m.ui.draw(m.batch, drawable);
  counters_.drawCalls = m.scene.drawCalls() + (m.batch.vertices().empty() ? 0 : 1);
  counters_.instances = m.view.items.size();
  counters_.culled = m.view.culled;
  counters_.uiVertices = m.batch.vertices().size();
}

void Renderer::renderEmpty(Vec2 drawable) {
  glViewport(0, 0, static_cast<int>(drawable.x), static_cast<int>(drawable.y));
  glClearColor(0.06f, 0.07f, 0.1f, 1.0f);
  glDepthMask(GL_TRUE);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

}  // namespace rf
