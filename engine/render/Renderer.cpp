#include "engine/render/Renderer.hpp"

#include <epoxy/gl.h>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <unordered_set>

#include "engine/render/FontAtlas.hpp"
#include "engine/render/Particles.hpp"
#include "engine/render/PictureTargets.hpp"
#include "engine/render/SceneRenderer.hpp"
#include "engine/render/UiPainter.hpp"
#include "engine/render/UiRenderer.hpp"
#include "engine/render/WarmUp.hpp"
#include "engine/scene/PictureCamera.hpp"
#include "engine/ui/Sprites.hpp"

namespace rf {

namespace {

// RF_RENDER_PROFILE=1 finishes the GL work after each phase and logs the
// average time of each phase every 200 frames. It slows frames down.
struct PhaseProfile {
  bool on = std::getenv("RF_RENDER_PROFILE") != nullptr;
  std::chrono::steady_clock::time_point last;
  double totals[6] = {};
  int frames = 0;
  void begin() {
    if (on) glFinish(), last = std::chrono::steady_clock::now();
  }
  void mark(int phase) {
    if (!on) return;
    glFinish();
    const auto now = std::chrono::steady_clock::now();
    totals[phase] += std::chrono::duration<double, std::milli>(now - last).count();
    last = now;
  }
  void endFrame() {
    if (!on || ++frames < 200) return;
    spdlog::info(
        "render phases (ms): gather+clear {:.2f}, opaque {:.2f}, sky {:.2f}, blended {:.2f}, "
        "particles {:.2f}, ui {:.2f}",
        totals[0] / frames, totals[1] / frames, totals[2] / frames, totals[3] / frames, totals[4] / frames,
        totals[5] / frames);
    *this = PhaseProfile();
  }
};

// The camera's widening by field-of-view kicks. It eases in and out; a kick
// that disappears eases out at the rate it came in with.
struct KickEase {
  float degrees = 0;
  float rate = 0;  // degrees a second
  void step(const SceneView& view, const RenderSettings& settings, float seconds) {
    if (view.fieldOfViewKickRate > 0) rate = view.fieldOfViewKickRate;
    const float target = settings.cameraKicks ? view.fieldOfViewKick : 0.0f;
    const float most = settings.cameraKicks ? rate * std::clamp(seconds, 0.0f, 0.1f) : 1e9f;
    degrees = easeToward(degrees, target, most);
  }
};

}  // namespace

struct Renderer::Impl {
  PhaseProfile profile;
  SceneRenderer scene;
  ParticleSimulation particles;
  ParticleRenderer particleRenderer;
  FontAtlas atlas;
  UiPainter painter{atlas};
  UiRenderer ui;
  UiBatch batch;
  SceneView view;
  SceneView pictureView;
  PictureTargets pictures;
  std::unordered_set<const PictureCamera*> picturesToWarm;
  KickEase kick;
  std::vector<WarmItem> sceneWarm = sceneWarmItems(SceneRenderer::kPatterns);
  std::vector<WarmItem> warmQueue;  // the UI's looks, the next at the back
  const SpriteSet* warmedSprites = nullptr;
  std::string lastScene;  // the world's scene in the last frame
  bool first = true;
  int coveredFrames = 0;  // in a row
};

Renderer::Renderer() : impl_(std::make_unique<Impl>()) {}
Renderer::~Renderer() = default;

std::string defaultRegularFont() { return "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"; }
std::string defaultBoldFont() { return "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"; }

bool Renderer::init(const std::string& regularFont, const std::string& boldFont) {
  impl_->atlas.load(regularFont, boldFont);  // without fonts the game still draws, minus its texts
  impl_->atlas.startPrebake();
  return impl_->scene.init() && impl_->particleRenderer.init() && impl_->ui.init();
}

void Renderer::render(const World& world, const RenderSettings& settings, Vec2 drawable,
                      const RenderOptions& o) {
  Impl& m = *impl_;
  const int w = static_cast<int>(drawable.x), h = static_cast<int>(drawable.y);
  m.profile.begin();
  glViewport(0, 0, w, h);
  gatherScene(world, settings, h > 0 ? drawable.x / drawable.y : 1.0f, m.view, m.kick.degrees, drawable.y);
  m.kick.step(m.view, settings, o.frameSeconds);
  const Vec3 clear = m.view.camera.found ? settings.skyHorizon : Vec3(0.06f, 0.07f, 0.1f);
  glClearColor(clear.r, clear.g, clear.b, 1.0f);
  glDepthMask(GL_TRUE);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  m.scene.beginFrame(m.view, settings, o.textureQuality);
  m.atlas.adoptPrebaked();
  m.painter.paint(world, drawable, o.focused, o.realTime, m.batch);
  const bool covered = coversScreen(m.batch.vertices(), drawable);
  counters_.pictureDraws = 0;
  warmUp(world, covered, drawable, o.textureQuality);
  m.scene.beginFrame(m.view, settings, o.textureQuality);  // a warmed picture began its own
  m.profile.mark(0);
  // Nothing of the 3D scene shows through an opaque cover. It is still drawn
  // now and then behind it, so its meshes and drawing states are ready when it shows.
  m.coveredFrames = covered ? m.coveredFrames + 1 : 0;
  if (m.view.camera.found && m.coveredFrames % 16 <= 1) {
    m.scene.drawOpaque(m.view);
    m.profile.mark(1);
    m.scene.drawSky(m.view, settings);
    m.profile.mark(2);
    m.scene.drawBlended(m.view);
    m.profile.mark(3);
    m.particles.update(m.view, o.frameSeconds);
    m.particleRenderer.draw(m.particles, m.view, settings);
    m.profile.mark(4);
  } else if (m.view.camera.found) {
    m.particles.update(m.view, o.frameSeconds);  // they live on behind the cover
  }
  counters_.atlasRows = m.ui.syncAtlas(m.atlas, o.textureQuality);
  m.ui.draw(m.batch, drawable, world.service<SpriteSet>());
  drawPictures(world, drawable, o.textureQuality);
  // A picture's target lives while its page shows; the driver keeps the
  // programs prepared for it, so the page opens again without a hitch.
  m.pictures.releaseUnused();
  m.profile.mark(5);
  m.profile.endFrame();
  counters_.drawCalls = m.scene.drawCalls() + m.ui.takeDrawCount();
  counters_.instances = m.view.items.size();
  counters_.culled = m.view.culled;
  counters_.uiVertices = m.batch.vertices().size();
  counters_.covered = covered;
  counters_.particles = 0;
  for (const auto& [emitter, state] : m.particles.states()) counters_.particles += state.particles.size();
  counters_.pictureTargets = m.pictures.held();
}

void Renderer::warmUp(const World& world, bool covered, Vec2 drawable, int textureQuality) {
  Impl& m = *impl_;
  const bool sceneStarts = m.first || world.sceneName() != m.lastScene;
  m.first = false;
  m.lastScene = world.sceneName();
  static const SpriteSet builtIn;
  const SpriteSet* sprites = world.service<SpriteSet>() ? world.service<SpriteSet>() : &builtIn;
  if (sceneStarts || sprites != m.warmedSprites) {
    m.warmedSprites = sprites;
    // The looks already prepared are skipped when their turn comes.
    const std::vector<WarmItem> ui = uiWarmItems(world, *sprites);
    m.warmQueue.assign(ui.rbegin(), ui.rend());  // the back is next
    std::vector<int> looks;
    for (const WarmItem& item : ui)
      if (item.kind == WarmItem::Kind::UiLook) looks.push_back(item.value);
    if (sceneStarts)
      m.ui.startScene(looks);
    else
      m.ui.reserveSprites(looks);
  }
  if (sceneStarts) {
    m.pictures.clear();
    m.picturesToWarm.clear();
    for (const auto& o : world.objects())
      if (const PictureCamera* picture = o->isDestroyed() ? nullptr : o->get<PictureCamera>())
        m.picturesToWarm.insert(picture);
  }
  // A scene that starts uncovered has no cover to prepare behind: its own
  // programs now, in the frame that builds it.
  if (sceneStarts && !covered) {
    for (const WarmItem& item : m.sceneWarm) warm(item, world);
    m.sceneWarm.clear();
  }
  // The frame that builds a scene is long enough already.
  if (!covered || sceneStarts) return;
  if (!m.sceneWarm.empty()) {
    for (const WarmItem& item : m.sceneWarm) warm(item, world);
    m.sceneWarm.clear();
  }
  // Behind a cover a frame may take a while: up to this much of it goes to the UI's looks.
  constexpr double kBudgetMs = 25.0;
  const auto start = std::chrono::steady_clock::now();
  const auto spent = [&] {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  };
  // The pictures first, one a frame: each may prepare programs for its own target.
  if (!m.picturesToWarm.empty()) warmPicture(world, drawable, textureQuality);
  while (!m.warmQueue.empty() && spent() < kBudgetMs) {
    warm(m.warmQueue.back(), world);
    m.warmQueue.pop_back();
  }
}

bool Renderer::preparing() const {
  const Impl& m = *impl_;
  return !m.sceneWarm.empty() || !m.warmQueue.empty() || !m.picturesToWarm.empty();
}

void Renderer::warm(const WarmItem& item, const World& world) {
  Impl& m = *impl_;
  switch (item.kind) {
    case WarmItem::Kind::ScenePattern:
      m.scene.warm(item.value, item.blended);
      break;
    case WarmItem::Kind::Particles:
      m.particleRenderer.warm();
      break;
    case WarmItem::Kind::UiLook: {
      static const SpriteSet builtIn;
      const SpriteSet* sprites = world.service<SpriteSet>();
      m.ui.warm(item.value, sprites ? *sprites : builtIn);
      break;
    }
  }
}

void Renderer::drawPictures(const World& world, Vec2 drawable, int textureQuality) {
  bool any = false;
  for (const auto& o : world.objects()) {
    if (o->isDestroyed() || !o->activeInScene()) continue;
    if (const PictureCamera* picture = o->get<PictureCamera>())
      if (picture->frame && picture->frame->activeInScene())
        any = drawPicture(world, *picture, drawable, textureQuality) || any;
  }
  if (!any) return;
  glDisable(GL_SCISSOR_TEST);
  glViewport(0, 0, static_cast<GLsizei>(drawable.x), static_cast<GLsizei>(drawable.y));
}

bool Renderer::drawPicture(const World& world, const PictureCamera& picture, Vec2 drawable,
                           int textureQuality) {
  Impl& m = *impl_;
  const Camera* camera = picture.gameObject().get<Camera>();
  const RectTransform* frame = camera && picture.frame ? picture.frame->get<RectTransform>() : nullptr;
  if (!frame) return false;
  const ScreenRect r = frame->screenRect(drawable);
  if (r.w < 1.0f || r.h < 1.0f) return false;
  // GL counts rows from the bottom.
  const GLint x = static_cast<GLint>(r.x), y = static_cast<GLint>(drawable.y - r.y - r.h);
  const GLsizei w = static_cast<GLsizei>(r.w), h = static_cast<GLsizei>(r.h);
  gatherSceneFrom(world, camera, picture.look, r.w / r.h, m.pictureView, picture.subject.get(), 0.0f, r.h);
  PictureKey key(m.pictureView, picture.look, textureQuality, w, h);
  const PictureTargets::Step step = m.pictures.prepare(&picture, std::move(key), w, h);
  if (step != PictureTargets::Step::Held) {
    const bool offscreen = step == PictureTargets::Step::Offscreen;
    glViewport(offscreen ? 0 : x, offscreen ? 0 : y, w, h);
    if (!offscreen) glEnable(GL_SCISSOR_TEST), glScissor(x, y, w, h);
    const Vec3 clear = picture.look.skyHorizon;
    glClearColor(clear.r, clear.g, clear.b, 1.0f);
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    m.scene.beginFrame(m.pictureView, picture.look, textureQuality);
    m.scene.drawOpaque(m.pictureView);
    m.scene.drawSky(m.pictureView, picture.look);
    m.scene.drawBlended(m.pictureView);
    ++counters_.pictureDraws;
    if (!offscreen) return true;
  }
  m.pictures.copyToWindow(&picture, x, y);
  return true;
}

void Renderer::warmPicture(const World& world, Vec2 drawable, int textureQuality) {
  Impl& m = *impl_;
  for (const auto& o : world.objects()) {
    const PictureCamera* picture = o->isDestroyed() ? nullptr : o->get<PictureCamera>();
    if (!picture || !m.picturesToWarm.erase(picture)) continue;
    // Drawn into its target and copied where the cover lies over it. What it
    // leaves is the driver's programs prepared for that target; the target
    // itself goes back after this frame unless the page shows.
    if (drawPicture(world, *picture, drawable, textureQuality)) {
      glDisable(GL_SCISSOR_TEST);
      glViewport(0, 0, static_cast<GLsizei>(drawable.x), static_cast<GLsizei>(drawable.y));
    }
    return;
  }
  m.picturesToWarm.clear();
}

void Renderer::renderEmpty(Vec2 drawable) {
  glViewport(0, 0, static_cast<int>(drawable.x), static_cast<int>(drawable.y));
  glClearColor(0.06f, 0.07f, 0.1f, 1.0f);
  glDepthMask(GL_TRUE);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

}  // namespace rf
