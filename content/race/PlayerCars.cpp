/*
 * Builds the player's cars from a table of sizes, colours and style flags, each as an inactive
 * child of the player object. A car gets a body with its shell, effects and switched lights, then
 * four wheels, and only then the collider and the scripts, because the scripts are given pointers
 * to the parts just made. Two things tie the steps together: the order of the wheels in their
 * list, and the names of the lights, which are looked up again after creation. Several measures
 * are computed in two places from the same table row and have to agree.
 */
#include "content/race/PlayerCars.hpp"

#include <string>

#include "content/pickups/Pickups.hpp"
#include "content/traffic/CarBody.hpp"
#include "engine/physics/Physics.hpp"
#include "engine/scene/RenderModel.hpp"
#include "game/player/BrakeAnimation.hpp"
#include "game/player/CreateSkidMark.hpp"
#include "game/player/MyPlayerScript.hpp"
#include "game/player/PlayerWheelRotation.hpp"

namespace rf {

namespace {

// What tells the six cars apart.
struct CarLook {
  // Appended to "PlayerCar_" to name the car's object.
  const char* name;
  Vec3 paint;
  Vec3 trim;  // roof, stripes, spoiler
  float length, width, bodyHeight;
  // cabinZ runs along the car from its middle, positive toward the front. The Pickup's 0.55 with a
  // cabin 1.5 long spans -0.2 to 1.3, which leaves the rear free for the bed; the other cars use
  // negative values.
  float cabinLength, cabinHeight, cabinZ;
  float wheelRadius;
  // The flags default to false, so a table row may stop after its last true one, and the Sedan
  // gives none. Rows are filled by position: a new flag belongs at the end, or the existing rows
  // shift their meaning.
  bool wedgeNose = false;
  bool spoiler = false;
  bool openBed = false;
  bool stripes = false;
  bool roofRack = false;
  bool hatch = false;    // no boot: the glasshouse runs to the tail
  bool twoTone = false;  // the roof in the trim colour
};

// name, paint, trim, length, width, belt, cabin length, cabin height, cabin z, wheel radius, then the style
// flags: wedge nose, spoiler, open bed, stripes, roof rack, hatch, two-tone.
const CarLook kLooks[kPlayerCarCount] = {
    {"Hatch",
     {0.85f, 0.12f, 0.1f},
     {0.95f, 0.95f, 0.95f},
     4.1f,
     1.9f,
     0.6f,
     2.1f,
     0.62f,
     -0.45f,
     0.36f,
     false,
     false,
     false,
     false,
     false,
     true,
     true},
    {"Sedan", {0.12f, 0.32f, 0.8f}, {0.85f, 0.85f, 0.9f}, 4.6f, 1.95f, 0.55f, 2.2f, 0.58f, -0.2f, 0.37f},
    {"Pickup",
     {0.95f, 0.5f, 0.08f},
     {0.25f, 0.25f, 0.25f},
     4.7f,
     2.05f,
     0.7f,
     1.5f,
     0.7f,
     0.55f,
     0.42f,
     false,
     false,
     true},
    {"Sports",
     {0.98f, 0.82f, 0.1f},
     {0.1f, 0.1f, 0.1f},
     4.5f,
     2.0f,
     0.45f,
     1.8f,
     0.48f,
     -0.35f,
     0.36f,
     true,
     true,
     false,
     false,
     false,
     false,
     true},
    {"Offroad",
     {0.18f, 0.55f, 0.22f},
     {0.15f, 0.15f, 0.15f},
     4.5f,
     2.1f,
     0.8f,
     2.6f,
     0.78f,
     -0.3f,
     0.46f,
     false,
     false,
     false,
     false,
     true,
     true},
    {"Muscle",
     {0.42f, 0.1f, 0.55f},
     {0.95f, 0.95f, 0.95f},
     4.8f,
     2.0f,
     0.6f,
     1.9f,
     0.52f,
     -0.55f,
     0.4f,
     false,
     true,
     false,
     true},
};

Material paint(Vec3 rgb) {
  Material m;
  m.color = Vec4(rgb, 1.0f);
  return m;
}
Material glow(Vec3 rgb, Vec3 emissive) {
  Material m = paint(rgb);
  m.emissive = emissive;
  return m;
}
const Material kBumper = paint({0.18f, 0.18f, 0.2f});

// The size goes to the renderer and not to the transform, so the object's scale stays untouched.
// Pieces count as static unless told otherwise; the switched lights pass false.
GameObject& part(World& w, GameObject& parent, std::string name, Shape shape, Vec3 size, Vec3 at,
                 const Material& m, bool isStatic = true) {
  GameObject& o = w.create(std::move(name), &parent);
  o.transform().setLocalPosition(at);
  auto& r = o.add<MeshRenderer>();
  r.shape = shape;
  r.size = size;
  r.material = m;
  r.isStatic = isStatic;
  return o;
}

// Leaves the effect switched off, so it shows only once something activates its object. Lifetime
// and speed are shared by all effects; kind, colour, area and rate tell them apart.
GameObject& effect(World& w, GameObject& parent, std::string name, ParticleEmitter::Kind kind, Vec4 colour,
                   Vec3 at, Vec3 area, float rate) {
  GameObject& o = w.create(std::move(name), &parent);
  o.transform().setLocalPosition(at);
  auto& p = o.add<ParticleEmitter>();
  p.kind = kind;
  p.color = colour;
  p.area = area;
  p.rate = rate;
  p.lifetime = 0.4f;
  p.speed = 3.0f;
  o.setActive(false);
  return o;
}

carbody::BodyPlan planOf(const CarLook& c) {
  carbody::BodyPlan p;
  p.width = c.width;
  p.length = c.length;
  p.wheelRadius = c.wheelRadius;
  p.sill = c.wheelRadius * 0.75f;
  p.belt = c.bodyHeight;
  p.cabinLength = c.cabinLength;
  p.cabinHeight = c.cabinHeight;
  p.cabinZ = c.cabinZ;
  p.bonnet = c.length * (c.wedgeNose ? 0.3f : 0.24f);
  // A hatch has its cabin run to the tail and an open bed takes the boot's place, so both get no
  // boot. The Sedan gets 4.6 * 0.15 = 0.69.
  p.boot = c.hatch || c.openBed ? 0.0f : c.length * 0.15f;
  p.rake = c.wedgeNose ? 0.28f : 0.2f;
  // Axles sit 0.85 in from each end: 1.45 from the middle for the Sedan. buildWheels repeats this
  // expression, and buildBody repeats the one for lampHeight, so a change here must be made there
  // too.
  p.frontAxle = c.length / 2 - 0.85f;
  p.rearAxle = -p.frontAxle;
  p.lampHeight = c.wheelRadius * 0.9f + c.bodyHeight - 0.15f;  // level with the switched lights
  p.paint = c.paint;
  p.roof = c.twoTone ? c.trim : c.paint;
  return p;
}

// Child 0 of the body: the painted shell, glasshouse and fixed trim.
void buildShell(World& w, GameObject& body, const CarLook& c) {
  GameObject& shell = w.create("Shell", &body);
  const carbody::BodyPlan plan = planOf(c);
  carbody::buildShell(w, shell, plan);
  // The add-ons below measure their height from this level and their place along the car from the
  // tail at -length / 2.
  const float top = carbody::topOf(plan);
  if (c.spoiler) {
    part(w, shell, "Spoiler", Shape::Box, {c.width - 0.1f, 0.06f, 0.35f},
         {0, top + 0.35f, -c.length / 2 + 0.25f}, paint(c.trim));
    // The struts reach from top + 0.01 to top + 0.33, and the blade's underside is at top + 0.32,
    // so they join without a visible gap.
    for (float side : {-1.0f, 1.0f})
      part(w, shell, side < 0 ? "StrutL" : "StrutR", Shape::Box, {0.06f, 0.32f, 0.1f},
           {side * (c.width / 2 - 0.35f), top + 0.17f, -c.length / 2 + 0.25f}, paint(c.trim));
  }
  // For the Pickup, 4.7 long, the walls run from -2.25 to -0.45, ending a quarter unit behind the
  // cabin's rear at -0.2. A longer cabin or another cabinZ would need these lengths checked.
  if (c.openBed) {
    part(w, shell, "BedFloor", Shape::Box, {c.width - 0.3f, 0.05f, 1.7f},
         {0, top + 0.01f, -c.length / 2 + 1.0f}, kBumper);
    for (float side : {-1.0f, 1.0f})
      part(w, shell, side < 0 ? "BedWallL" : "BedWallR", Shape::Box, {0.1f, 0.35f, 1.8f},
           {side * (c.width / 2 - 0.05f), top + 0.17f, -c.length / 2 + 1.0f}, paint(c.paint));
    part(w, shell, "Tailgate", Shape::Box, {c.width - 0.1f, 0.35f, 0.1f},
         {0, top + 0.17f, -c.length / 2 + 0.1f}, paint(c.paint));
  }
  if (c.stripes)
    for (float side : {-1.0f, 1.0f})
      part(w, shell, side < 0 ? "StripeL" : "StripeR", Shape::Box, {0.22f, 0.02f, c.length * 0.9f},
           {side * 0.2f, top + 0.125f, 0}, paint(c.trim));
  if (c.roofRack)
    part(w, shell, "RoofRack", Shape::Box, {c.width - 0.6f, 0.1f, c.cabinLength * 0.5f},
         {0, top + c.cabinHeight + 0.1f, c.cabinZ}, kBumper);
}

// The nitro's exhaust flames: glowing cones streaming back, and the wider view
// that goes with them. Children of the nitro effect, so they show while it runs.
void nitroFlames(World& w, GameObject& nitro, const CarLook& c) {
  Material outer;
  outer.color = {0.35f, 0.6f, 1.0f, 0.75f};
  outer.emissive = {0.3f, 0.5f, 1.0f};
  outer.unlit = true;
  // Copied after the glow and the unlit flag are set, so the core shares both and differs only in
  // colour.
  Material core = outer;
  core.color = {0.95f, 0.97f, 1.0f, 0.9f};
  for (float side : {-1.0f, 1.0f}) {
    GameObject& flame = w.create(side < 0 ? "FlameL" : "FlameR", &nitro);
    // Relative to the nitro effect, which itself sits 0.2 behind the tail and 0.45 up. The flame's
    // centre thus ends up 0.65 behind the car at a height of 0.3.
    flame.transform().setLocalPosition({side * (c.width / 2 - 0.45f), -0.15f, -0.45f});
    flame.transform().setLocalEuler({-90.0f, 0.0f, 0.0f});  // the cone's tip points back along the road
    auto& o = flame.add<MeshRenderer>();
    o.shape = Shape::Cone;
    o.size = {0.34f, 1.1f, 0.34f};
    o.material = outer;
    auto& i = flame.add<MeshRenderer>();
    i.shape = Shape::Cone;
    i.size = {0.18f, 0.6f, 0.18f};
    // The offset is in the tilted frame, where minus y points forward. It moves the short core
    // from the flame's middle toward the wide end next to the car.
    i.offset = {0.0f, -0.22f, 0.0f};
    i.material = core;
  }
  nitro.add<FieldOfViewKick>().degrees = 9.0f;
}
// A light the car switches: a bright lens, plus a lamp for a headlight.
GameObject& switchedLight(World& w, GameObject& body, std::string name, Vec3 at, Vec3 colour,
                          bool headlight) {
  GameObject& o = part(w, body, std::move(name), Shape::Box, {0.42f, 0.16f, 0.07f}, at,
                       glow(colour, colour * 2.0f), false);
  // The lamp is a component of the lens object, so activating that one object switches both. Brake
  // lights get the bright lens alone.
  if (headlight) {
    auto& l = o.add<Light>();
    l.color = colour;
    l.intensity = 1.5f;
  }
  o.setActive(false);
  return o;
}

GameObject& buildBody(World& w, GameObject& car, const CarLook& c) {
  GameObject& body = w.create("Body", &car);
  // Must come before anything else is added to the body, since that is what makes the shell child
  // 0.
  buildShell(w, body, c);
  const float rear = -c.length / 2;
  const float front = c.length / 2;
  // The switched lights keep the places the game's saved dumps record for them.
  const float lampY = c.wheelRadius * 0.9f + c.bodyHeight - 0.15f;
  GameObject& nitro = effect(w, body, "NitroEffect", ParticleEmitter::Kind::Flame, {0.3f, 0.6f, 1.0f, 1.0f},
                             {0, 0.45f, rear - 0.2f}, {0.5f, 0.2f, 0.2f}, 120);
  nitroFlames(w, nitro, c);
  effect(w, body, "GearEffect", ParticleEmitter::Kind::Smoke, {0.7f, 0.7f, 0.7f, 0.8f},
         {0.5f, 0.35f, rear - 0.15f}, {0.15f, 0.1f, 0.1f}, 60);
  effect(w, body, "SideEffectL", ParticleEmitter::Kind::Sparks, {1.0f, 0.8f, 0.3f, 1.0f},
         {-c.width / 2, 0.3f, 0.0f}, {0.1f, 0.2f, c.length * 0.8f}, 90);
  effect(w, body, "SideEffectR", ParticleEmitter::Kind::Sparks, {1.0f, 0.8f, 0.3f, 1.0f},
         {c.width / 2, 0.3f, 0.0f}, {0.1f, 0.2f, c.length * 0.8f}, 90);
  // These names, and those of the headlights, are what buildCar searches for; rename them in both
  // places. Each lens is centred 0.03 beyond the car's end and is 0.07 deep, so nearly all of it
  // stands proud of the body.
  for (float side : {-1.0f, 1.0f})
    switchedLight(w, body, side < 0 ? "BrakeLightL" : "BrakeLightR",
                  {side * (c.width / 2 - 0.3f), lampY, rear - 0.03f}, {1.0f, 0.1f, 0.08f}, false);
  for (float side : {-1.0f, 1.0f})
    switchedLight(w, body, side < 0 ? "HeadLightL" : "HeadLightR",
                  {side * (c.width / 2 - 0.3f), lampY, front + 0.03f}, {1.0f, 0.97f, 0.8f}, true);
  return body;
}

std::vector<GameObject*> buildWheels(World& w, GameObject& car, const CarLook& c) {
  GameObject& wheels = w.create("Wheels", &car);
  std::vector<GameObject*> out;
  const float x = c.width / 2 - 0.12f;
  const float z = c.length / 2 - 0.85f;
  // Front left, front right, rear left, rear right. buildCar relies on this order and takes
  // entries 2 and 3 as the rear wheels. A height equal to the radius makes the tyre touch the
  // car's ground level at 0.
  const Vec3 at[] = {
      {-x, c.wheelRadius, z}, {x, c.wheelRadius, z}, {-x, c.wheelRadius, -z}, {x, c.wheelRadius, -z}};
  for (int i = 0; i < 4; ++i) {
    // The wheel object spins about its x axis; the tyre inside lies along it.
    GameObject& wheel = w.create("Wheel" + std::to_string(i + 1), &wheels);
    wheel.transform().setLocalPosition(at[i]);
    GameObject& tyre = w.create("Tyre", &wheel);
    tyre.transform().setLocalEuler({0, 0, 90});
    carbody::buildWheel(tyre, c.wheelRadius, 0.32f);
    out.push_back(&wheel);
  }
  return out;
}

// The index goes straight into the table without a check, so it must be from 0 to kPlayerCarCount
// - 1.
GameObject& buildCar(World& w, GameObject& player, int index) {
  const CarLook& c = kLooks[index];
  GameObject& car = w.create(std::string("PlayerCar_") + c.name, &player);
  car.setTag("Player");
  GameObject& body = buildBody(w, car, c);
  const std::vector<GameObject*> wheels = buildWheels(w, car, c);
  carbody::blobShadow(w, car, {c.width * 1.7f, c.length * 1.4f}, 0.04f, 0.7f);

  // Solid, so traffic cars collide with it; pickups and road volumes are triggers and still report.
  auto& box = car.add<Collider>();
  // With the centre at 0.75 and a height of 1.4, the box spans 0.05 to 1.45, which keeps its
  // underside just off the road.
  box.size = {c.width, 1.4f, c.length};
  box.center = {0.0f, 0.75f, 0.0f};

  auto& script = car.add<MyPlayerScript>();
  (void)script;
  auto& brake = car.add<BrakeAnimation>();
  // The body, not the car: the wheels, the shadow and the collider are outside it and keep still
  // when the body is moved.
  brake.target = &body;
  brake.setEnabled(false);

  auto& rotation = car.add<PlayerWheelRotation>();
  rotation.isCar = true;
  rotation.wheelNumber = 4;
  rotation.t1 = wheels[0];
  rotation.t2 = wheels[1];
  rotation.t3 = wheels[2];
  rotation.t4 = wheels[3];
  // Looked up by name among the body's children, so buildBody must have run first.
  rotation.brakeLight = {body.findChild("BrakeLightL"), body.findChild("BrakeLightR")};
  rotation.headLights = {body.findChild("HeadLightL"), body.findChild("HeadLightR")};
  rotation.setEnabled(false);

  for (size_t rear : {2u, 3u}) {  // skid marks under the rear wheels, on the road
    // The spots belong to the car and not to the wheels, which would carry them round as they
    // spin. They take the wheel's x and z but lie 0.03 above the road; for the Sedan's left one
    // that is x = -0.855, z = -1.45.
    GameObject& spot = w.create(rear == 2 ? "SkidSpotL" : "SkidSpotR", &car);
    const Vec3 at = wheels[rear]->transform().localPosition();
    spot.transform().setLocalPosition({at.x, 0.03f, at.z});
    // One component for each rear wheel, both on the car itself. Each gets the maker function and
    // so builds its own marks.
    auto& skid = car.add<CreateSkidMark>();
    skid.skidMark = makeSkidMark;
    skid.itsPosition = &spot.transform();
  }
  car.setActive(false);
  return car;
}

}  // namespace

// Builds every car up front and returns them in table order, which callers can use as the car
// index. The objects belong to the world; the list only points to them.
std::vector<GameObject*> buildPlayerCars(World& w, GameObject& player) {
  std::vector<GameObject*> cars;
  for (int i = 0; i < kPlayerCarCount; ++i) cars.push_back(&buildCar(w, player, i));
  return cars;
}

}  // namespace rf
