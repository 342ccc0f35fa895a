#include "content/pickups/PickupParts.hpp"
#include "content/pickups/Pickups.hpp"
#include "engine/physics/Physics.hpp"
#include "engine/scene/RenderModel.hpp"
#include "game/cameras/FinishCamera.hpp"

namespace rf {

using namespace pickups;

namespace {

constexpr float kRoadCentre = 2.5f;                 // the asphalt runs from x = -8 to 13
constexpr float kSpan = 24.0f;                      // the triggers cover the road and its edges
constexpr Vec3 kEffectAt{kRoadCentre, 7.0f, 0.0f};  // the confetti falls from the banner
// The finish view stands off the right verge beyond where the car comes to rest
// after the line, so the car runs towards it with the gantry behind it.
constexpr Vec3 kFinishViewAt{14.0f, 2.2f, 92.0f};
constexpr int kFinishViewDepth = 20;  // above the chase and cut-scene cameras while it is shown
// The lens looks a little above the car it aims at, so the car sits below the
// banner across the middle of the screen.
constexpr float kLensTilt = -7.0f;

void addTrigger(GameObject& o, Vec3 size) {
  auto& c = o.add<Collider>();
  c.isTrigger = true;
  c.size = size;
  c.center = {kRoadCentre, size.y / 2, 0.0f};
}

GameObject& buildGantry(World& w, GameObject& root) {
  GameObject& gantry = w.create("Gantry", &root);
  const Material steel = paint({0.55f, 0.57f, 0.6f});
  for (float x : {-9.0f, 14.0f}) {
    piece(w, gantry, x < 0 ? "PostL" : "PostR", Shape::Box, {0.6f, 8.2f, 0.6f}, {x, 4.1f, 0.0f}, steel);
    piece(w, gantry, x < 0 ? "LampL" : "LampR", Shape::Sphere, {0.6f, 0.6f, 0.6f}, {x, 8.5f, 0.0f},
          paint({1.0f, 0.9f, 0.5f}, {1.0f, 0.8f, 0.3f}));
  }
  piece(w, gantry, "Crossbar", Shape::Box, {23.6f, 0.5f, 0.5f}, {kRoadCentre, 8.0f, 0.0f}, steel);
  Material checker = paint({0.96f, 0.96f, 0.96f});
  checker.pattern = Pattern::Checker;
  checker.patternColor = {0.04f, 0.04f, 0.04f, 1.0f};
  checker.patternScale = {1.25f, 1.25f};
  piece(w, gantry, "Banner", Shape::Box, {22.0f, 2.0f, 0.25f}, {kRoadCentre, 6.6f, 0.0f}, checker);
  piece(w, gantry, "FinishLine", Shape::Plane, {21.0f, 1.0f, 2.0f}, {kRoadCentre, 0.03f, 0.0f}, checker);
  return gantry;
}

// A camera under the finish effect: the car's touch of the line shows the
// effect, and with it this view, which then aims at the car every frame.
void buildFinishView(World& w, GameObject& fx) {
  GameObject& view = w.create("FinishCamera", &fx);
  view.transform().setLocalPosition(kFinishViewAt - kEffectAt);
  view.add<FinishCamera>();
  GameObject& lens = w.create("Lens", &view);
  lens.transform().setLocalEuler({kLensTilt, 0.0f, 0.0f});
  auto& cam = lens.add<Camera>();
  cam.depth = kFinishViewDepth;
  cam.fieldOfView = 32.0f;  // a long lens: the car is large from the line to where it stops
  cam.farClip = 200.0f;     // the car and the gantry behind it: the race's shortest clip serves every device
}

GameObject& buildCelebration(World& w, GameObject& root) {
  GameObject& fx = w.create("FinishEffect", &root);
  fx.transform().setLocalPosition(kEffectAt);
  auto& confetti = fx.add<ParticleEmitter>();
  confetti.kind = ParticleEmitter::Kind::Confetti;
  confetti.color = {1.0f, 0.9f, 0.3f, 1.0f};
  confetti.area = {20.0f, 1.0f, 2.0f};
  confetti.rate = 200.0f;
  confetti.lifetime = 2.5f;
  confetti.speed = 3.0f;
  confetti.particleSize = 0.25f;
  burst(w, fx, "SparksL", ParticleEmitter::Kind::Sparks, {1.0f, 0.7f, 0.2f, 1.0f}, {-11.5f, 1.5f, 0.0f},
        Vec3(0.5f))
      .setActive(true);
  burst(w, fx, "SparksR", ParticleEmitter::Kind::Sparks, {1.0f, 0.7f, 0.2f, 1.0f}, {11.5f, 1.5f, 0.0f},
        Vec3(0.5f))
      .setActive(true);
  buildFinishView(w, fx);
  fx.setActive(false);
  return fx;
}

}  // namespace

GameObject& makeFinishPoint(World& w) {
  GameObject& root = w.create("FinishPoint");
  root.setTag("FinishPoint");
  addTrigger(root, {kSpan, 8.0f, 2.0f});
  buildGantry(w, root);
  buildCelebration(w, root);
  GameObject& before = w.create("BeforeFinish", &root);
  before.setTag("beforeFinish");
  before.transform().setLocalPosition({0.0f, 0.0f, -kBeforeFinishDistance});
  addTrigger(before, {kSpan, 6.0f, 2.0f});
  return root;
}

}  // namespace rf
