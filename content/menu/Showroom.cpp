// The 3D showroom behind the menu pages: a round stage under spotlights with
// the six cars on its turntable, and the camera orbiting the car on show.
#include <string>

#include "content/menu/MenuPages.hpp"
#include "content/race/PlayerCars.hpp"
#include "engine/physics/Physics.hpp"
#include "engine/scene/RenderModel.hpp"
#include "game/cameras/DragMouseOrbitAutomated.hpp"
#include "game/frontend/Mainmenu.hpp"
#include "game/frontend/ShowroomAnimation.hpp"

namespace rf {

namespace {

// Layer of the showroom's walls: the orbit camera's line test stops at them.
constexpr int kWallLayer = 3;

// The glow under each car, in the car's own colour (garage order).
const Vec4 kCarGlow[Mainmenu::kCarCount] = {
    {1.0f, 0.3f, 0.25f, 1}, {0.35f, 0.55f, 1.0f, 1}, {1.0f, 0.6f, 0.2f, 1},
    {1.0f, 0.9f, 0.3f, 1},  {0.4f, 0.9f, 0.45f, 1},  {0.75f, 0.4f, 1.0f, 1},
};

GameObject& solid(World& w, GameObject* parent, const char* name, Shape shape, Vec3 size, Vec3 at,
                  Material m) {
  GameObject& o = w.create(name, parent);
  o.transform().setLocalPosition(at);
  auto& r = o.add<MeshRenderer>();
  r.shape = shape;
  r.size = size;
  r.material = m;
  r.bends = false;
  r.isStatic = true;
  return o;
}

Material plain(Vec3 rgb) {
  Material m;
  m.color = Vec4(rgb, 1.0f);
  return m;
}

void stage(World& w) {
  GameObject& root = w.create("Showroom");
  // Plain surfaces: the floor and the turntable fill most of the screen.
  Material floor = plain({0.08f, 0.09f, 0.13f});
  solid(w, &root, "Floor", Shape::Plane, {80, 1, 80}, {0, 0, 0}, floor);
  Material disc = plain({0.2f, 0.22f, 0.3f});
  solid(w, &root, "Turntable", Shape::Cylinder, {8.6f, 0.16f, 8.6f}, {0, 0.08f, 0}, disc)
      .get<MeshRenderer>()
      ->segments = 40;
  Material rim = plain({0.9f, 0.65f, 0.2f});
  rim.emissive = {0.18f, 0.1f, 0.02f};
  solid(w, &root, "TurntableRim", Shape::Cylinder, {9.0f, 0.1f, 9.0f}, {0, 0.05f, 0}, rim)
      .get<MeshRenderer>()
      ->segments = 40;
  // A ring of wall panels with lit strips: the backdrop the orbit sweeps past.
  for (int i = 0; i < 12; ++i) {
    GameObject& panel = w.create("WallPanel" + std::to_string(i), &root);
    panel.setLayer(kWallLayer);
    panel.transform().setLocalEuler({0, i * 30.0f, 0});
    panel.transform().setLocalPosition(panel.transform().localRotation() * Vec3(0, 0, 18));
    auto& r = panel.add<MeshRenderer>();
    r.shape = Shape::Box;
    r.size = {9.6f, 9, 0.4f};
    r.offset = {0, 4.5f, 0};
    r.material = plain({0.1f, 0.11f, 0.17f});
    r.bends = false;
    r.isStatic = true;
    auto& c = panel.add<Collider>();
    c.size = {9.6f, 9, 0.4f};
    c.center = {0, 4.5f, 0};
    Material strip = plain({0.3f, 0.6f, 1.0f});
    strip.emissive = {0.25f, 0.5f, 0.9f};
    strip.unlit = true;
    solid(w, &panel, "Strip", Shape::Box, {9.0f, 0.12f, 0.1f}, {0, 2.2f, -0.25f}, strip);
  }
  GameObject& key = w.create("KeyLight");
  key.transform().setLocalEuler({50, 30, 0});
  auto& l = key.add<Light>();
  l.color = {1.0f, 0.96f, 0.9f};
  l.intensity = 1.1f;
}

void cars(World& w, Mainmenu& mm) {
  GameObject& holder = w.create("mainCars");
  holder.transform().setLocalPosition({0, 0.16f, 0});
  mm.mainCars = &holder;
  for (int i = 0; i < Mainmenu::kCarCount; ++i) {
    GameObject& car = buildShowroomCar(w, holder, i);
    car.add<ShowroomAnimation>().setEnabled(false);
    car.setActive(i == 0);
    mm.Cars.emplace_back(car);

    GameObject& glow = w.create(std::string("CarEffect_") + playerCarName(i), &holder);
    auto& sparks = glow.add<ParticleEmitter>();
    sparks.kind = ParticleEmitter::Kind::Sparks;
    sparks.color = kCarGlow[i];
    sparks.area = {6.0f, 0.1f, 6.0f};
    sparks.rate = 24.0f;
    sparks.lifetime = 1.2f;
    sparks.speed = 1.2f;
    sparks.particleSize = 0.08f;
    glow.setActive(false);
    mm.Player_particles.emplace_back(glow);
  }
}

void camera(World& w, Mainmenu& mm) {
  GameObject& focus = w.create("CarFocus");
  // Below the car's middle, so the car sits above the garage's buttons.
  focus.transform().setLocalPosition({0, 0.55f, 0});
  GameObject& cam = w.create("MenuCamera");
  cam.transform().setEuler({12.0f, 215.0f, 0.0f});  // the front three-quarter view first
  auto& c = cam.add<Camera>();
  c.fieldOfView = 40.0f;
  c.farClip = 120.0f;
  auto& orbit = cam.add<DragMouseOrbitAutomated>();
  orbit.target = &focus;
  orbit.distance = 10.0f;
  orbit.distanceMin = 7.5f;
  orbit.distanceMax = 13.0f;
  orbit.yMinLimit = 6.0f;
  orbit.yMaxLimit = 26.0f;
  orbit.Layermask = 1u << kWallLayer;
  (void)mm;
}

}  // namespace

void buildShowroom(World& w, Mainmenu& mm) {
  if (RenderSettings* look = w.service<RenderSettings>()) {
    look->skyTop = {0.03f, 0.04f, 0.1f};
    look->skyHorizon = {0.12f, 0.14f, 0.26f};
    look->ambient = {0.45f, 0.45f, 0.55f};
    look->fogColor = {0.06f, 0.07f, 0.14f};
    look->fogStart = 30.0f;
    look->fogEnd = 90.0f;
    look->bendEnabled = false;
    look->bendHorizontal = look->bendVertical = 0.0f;
  }
  stage(w);
  cars(w, mm);
  camera(w, mm);
}

}  // namespace rf
