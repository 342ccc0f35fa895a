#include "content/traffic/Vehicles.hpp"

#include <string>

#include "content/road/Kit.hpp"
#include "content/traffic/CarBody.hpp"
#include "engine/physics/Physics.hpp"
#include "game/road/Car_Traffic_Script.hpp"
#include "game/road/FrontCollider.hpp"
#include "game/road/TrafficBrakeLights.hpp"

namespace rf {

namespace {

using kit::glowing;
using kit::mesh;
using kit::paint;

enum class Body { Hatchback, Sedan, Suv, Pickup, Van, BoxTruck, Bus };

// One vehicle of the fleet: its body type, paint and size.
struct VehicleDesign {
  Body body;
  Vec3 colour;
  float scale;        // length and width factor around the body type's size
  Vec3 roof;          // the scheme's second colour: roof, band or stripe
  bool sign = false;  // a lit roof sign
};

struct Dimensions {
  float width, height, length;
  int wheels;
};

Dimensions dimensionsOf(Body b) {
  switch (b) {
    case Body::Hatchback:
      return {1.8f, 1.5f, 3.9f, 4};
    case Body::Sedan:
      return {1.85f, 1.45f, 4.6f, 4};
    case Body::Suv:
      return {2.0f, 1.85f, 4.8f, 4};
    case Body::Pickup:
      return {2.0f, 1.9f, 5.4f, 4};
    case Body::Van:
      return {2.0f, 2.3f, 5.0f, 4};
    case Body::BoxTruck:
      return {2.4f, 3.4f, 7.6f, 6};
    case Body::Bus:
      return {2.5f, 3.2f, 11.0f, 8};
  }
  return {1.8f, 1.5f, 4.0f, 4};
}

const Material kTrim = paint({0.12f, 0.12f, 0.13f});
const Material kHeadlight = glowing({1.0f, 0.97f, 0.85f}, {0.9f, 0.88f, 0.75f});

float wheelRadiusOf(const Dimensions& d) { return d.height > 3.0f ? 0.55f : 0.36f; }
float frontAxleOf(const Dimensions& d) { return d.length * 0.5f - wheelRadiusOf(d) - 0.35f; }
float rearAxleOf(const Dimensions& d) { return -d.length * 0.5f + wheelRadiusOf(d) + 0.45f; }

// The plan of a car-like body from the vehicle's outer size.
carbody::BodyPlan carPlan(Body type, const Dimensions& d, const VehicleDesign& design) {
  carbody::BodyPlan p;
  p.width = d.width;
  p.length = d.length;
  p.wheelRadius = wheelRadiusOf(d);
  p.frontAxle = frontAxleOf(d);
  p.rearAxle = rearAxleOf(d);
  p.paint = design.colour;
  p.roof = design.roof;
  const float l = d.length;
  switch (type) {
    case Body::Hatchback:
      p.sill = 0.28f, p.belt = 0.55f, p.bonnet = l * 0.22f, p.boot = 0.0f;
      p.cabinLength = l * 0.56f, p.cabinZ = -l * 0.1f, p.rake = 0.2f;
      break;
    case Body::Sedan:
      p.sill = 0.27f, p.belt = 0.52f, p.bonnet = l * 0.26f, p.boot = l * 0.18f;
      p.cabinLength = l * 0.46f, p.cabinZ = -l * 0.06f, p.rake = 0.22f;
      break;
    case Body::Suv:
      p.sill = 0.38f, p.belt = 0.7f, p.bonnet = l * 0.2f, p.boot = 0.0f;
      p.cabinLength = l * 0.62f, p.cabinZ = -l * 0.09f, p.rake = 0.12f;
      break;
    case Body::Pickup:
      p.sill = 0.4f, p.belt = 0.72f, p.bonnet = l * 0.24f, p.boot = 0.0f;
      p.cabinLength = l * 0.3f, p.cabinZ = l * 0.1f, p.rake = 0.14f;
      break;
    case Body::Van:
      p.sill = 0.35f, p.belt = 0.75f, p.bonnet = l * 0.12f, p.boot = 0.0f;
      p.cabinLength = l * 0.8f, p.cabinZ = -l * 0.08f, p.rake = 0.06f;
      break;
    case Body::BoxTruck:  // the cab only; the box is built beside it
      p.length = 2.3f, p.sill = 0.55f, p.belt = 0.95f, p.bonnet = 0.0f, p.boot = 0.0f;
      p.cabinLength = 1.7f, p.cabinZ = 0.0f, p.rake = 0.12f;
      p.frontAxle = p.rearAxle = 0.0f;
      break;
    case Body::Bus:
      break;
  }
  p.cabinHeight = d.height - carbody::topOf(p) - 0.06f;
  return p;
}

void pickupBed(GameObject& body, const Dimensions& d, const VehicleDesign& design) {
  const float top = 0.4f + 0.72f, bedL = d.length * 0.4f, z = -d.length * 0.5f + bedL * 0.5f + 0.05f;
  for (float side : {-1.0f, 1.0f})
    mesh(body, Shape::Box, {0.1f, 0.36f, bedL}, {side * (d.width * 0.5f - 0.05f), top + 0.18f, z},
         paint(design.colour));
  mesh(body, Shape::Box, {d.width - 0.1f, 0.36f, 0.1f}, {0, top + 0.18f, -d.length * 0.5f + 0.1f},
       paint(design.colour));
  mesh(body, Shape::Box, {d.width - 0.3f, 0.05f, bedL}, {0, top + 0.01f, z}, kTrim);
}

// A box truck: the cab ahead, the load box behind, a coloured band along it.
void boxTruck(World& w, GameObject& body, const Dimensions& d, const VehicleDesign& design) {
  GameObject& cab = w.create("Cab", &body);
  cab.transform().setLocalPosition({0, 0, d.length * 0.5f - 1.2f});
  carbody::BodyPlan p = carPlan(Body::BoxTruck, d, design);
  p.width = d.width * 0.96f;
  p.cabinHeight = 0.9f;
  carbody::buildShell(w, cab, p);
  const float boxL = d.length - 2.6f, boxZ = -d.length * 0.5f + boxL * 0.5f, boxH = d.height - 1.0f;
  MeshRenderer& box = mesh(body, Shape::TaperedBox, {d.width, boxH, boxL}, {0, 1.0f + boxH * 0.5f, boxZ},
                           paint({0.88f, 0.88f, 0.86f}));
  box.taper = {0.0f, 0.0f};
  for (float side : {-1.0f, 1.0f})
    mesh(body, Shape::Box, {0.02f, 0.5f, boxL * 0.9f},
         {side * (d.width * 0.5f + 0.01f), 1.0f + boxH * 0.6f, boxZ}, paint(design.roof));
  mesh(body, Shape::Box, {d.width * 0.9f, 0.3f, boxL}, {0, 0.85f, boxZ}, kTrim);
  for (float side : {-1.0f, 1.0f})
    mesh(body, Shape::Box, {0.3f, 0.2f, 0.05f},
         {side * (d.width * 0.5f - 0.25f), 1.2f, -d.length * 0.5f - 0.01f}, carbody::tailLamp());
}

// A bus: a long body with a band of windows, a light roof, a lit route sign.
void bus(World& w, GameObject& body, const Dimensions& d, const VehicleDesign& design) {
  const float w2 = d.width, l = d.length, sill = 0.45f, belt = 1.05f, band = 1.05f;
  MeshRenderer& lower =
      mesh(body, Shape::TaperedBox, {w2, belt, l}, {0, sill + belt * 0.5f, 0}, paint(design.colour));
  lower.taper = {0.0f, 0.0f};
  mesh(body, Shape::Box, {w2 * 0.98f, band, l * 0.98f}, {0, sill + belt + band * 0.5f, 0}, carbody::glass());
  const float roofH = d.height - sill - belt - band;
  MeshRenderer& roof =
      mesh(body, Shape::TaperedBox, {w2, roofH, l}, {0, d.height - roofH * 0.5f, 0}, paint(design.roof));
  roof.taper = {0.05f, 0.02f};
  for (float z = -l * 0.5f + 1.6f; z < l * 0.5f - 1.0f; z += 1.6f)  // window pillars, left out far away
    mesh(body, Shape::Box, {w2 + 0.01f, band, 0.12f}, {0, sill + belt + band * 0.5f, z}, paint(design.roof))
        .detailDistance = 70.0f;
  mesh(body, Shape::Box, {w2 * 0.6f, 0.28f, 0.05f}, {0, d.height - 0.35f, l * 0.5f + 0.01f},
       kit::glowing({1.0f, 0.7f, 0.15f}, {0.8f, 0.5f, 0.05f}));
  mesh(body, Shape::Box, {w2 + 0.04f, 0.25f, 0.2f}, {0, sill + 0.1f, l * 0.5f}, kTrim);
  mesh(body, Shape::Box, {w2 + 0.04f, 0.25f, 0.2f}, {0, sill + 0.1f, -l * 0.5f}, kTrim);
  for (float side : {-1.0f, 1.0f}) {
    mesh(body, Shape::Box, {0.36f, 0.18f, 0.05f}, {side * (w2 * 0.5f - 0.3f), sill + 0.5f, l * 0.5f + 0.01f},
         kHeadlight);
    mesh(body, Shape::Box, {0.3f, 0.3f, 0.05f}, {side * (w2 * 0.5f - 0.25f), sill + 0.6f, -l * 0.5f - 0.01f},
         carbody::tailLamp());
  }
  const float r = wheelRadiusOf(d);
  for (float z : {frontAxleOf(d), rearAxleOf(d)})
    kit::part(w, body, "Arch", Shape::Cylinder, {r * 2.3f, w2 + 0.02f, r * 2.3f}, {0, r, z},
              paint({0.04f, 0.04f, 0.045f}), {0, 0, 90});
}

// The shell of one body type, with its scheme's colours.
void shell(World& w, GameObject& body, Body type, const Dimensions& d, const VehicleDesign& design) {
  switch (type) {
    case Body::BoxTruck:
      boxTruck(w, body, d, design);
      return;
    case Body::Bus:
      bus(w, body, d, design);
      return;
    default:
      break;
  }
  carbody::buildShell(w, body, carPlan(type, d, design));
  if (type == Body::Pickup) pickupBed(body, d, design);
  if (design.sign) {  // a taxi's roof sign
    const carbody::BodyPlan p = carPlan(type, d, design);
    mesh(body, Shape::Box, {0.7f, 0.22f, 0.3f}, {0, d.height + 0.05f, p.cabinZ},
         kit::glowing({1.0f, 0.9f, 0.5f}, {0.7f, 0.6f, 0.2f}));
  }
}

// Wheels spin about their own x axis, so each is an unrotated object with the tyre turned inside it.
void wheels(World& w, GameObject& root, Car_Traffic_Script& script, const Dimensions& d) {
  const int axles = d.wheels / 2;
  const float radius = wheelRadiusOf(d);
  const float front = frontAxleOf(d);
  const float rear = rearAxleOf(d);
  for (int a = 0; a < axles; ++a) {
    float z = front;
    if (axles > 1)
      z = axles == 2 ? (a == 0 ? front : rear) : (a == 0 ? front : rear + (a - 1) * radius * 2.3f);
    for (int s = 0; s < 2; ++s) {
      const int index = a * 2 + s;
      GameObject& wheel = w.create("Wheel" + std::to_string(index + 1), &root);
      wheel.transform().setLocalPosition({(s == 0 ? -1.0f : 1.0f) * (d.width * 0.5f - 0.12f), radius, z});
      GameObject& tyre = w.create("Tyre", &wheel);
      tyre.transform().setLocalEuler({0, 0, 90});
      // Spokes show the spin; the rear axles of long vehicles do without, to keep them cheap.
      carbody::buildWheel(tyre, radius, 0.3f, a < 2);
      script.t[index] = Ref<Transform>(&wheel.transform());
    }
  }
  script.wheelNumber = d.wheels;
}

GameObject& indicator(World& w, GameObject& root, const std::string& name, float side, const Dimensions& d) {
  GameObject& o = w.create(name, &root);
  o.setActive(false);
  const float y = 0.35f + d.height * 0.35f;
  const Material lamp = carbody::blinker();
  mesh(o, Shape::Box, {0.12f, 0.14f, 0.2f}, {side * (d.width * 0.5f + 0.04f), y, d.length * 0.5f - 0.25f},
       lamp, false);
  mesh(o, Shape::Box, {0.12f, 0.14f, 0.2f}, {side * (d.width * 0.5f + 0.04f), y, -d.length * 0.5f + 0.25f},
       lamp, false);
  return o;
}

// The rear lamps of a shell, the ones its brake lights brighten: a box truck's
// cab has a pair too, hidden behind the load box, which may glow along.
std::vector<Ref<MeshRenderer>> tailLamps(GameObject& body) {
  std::vector<MeshRenderer*> all;
  body.collectInChildren(all, true);
  std::vector<Ref<MeshRenderer>> out;
  const Vec3 glow = carbody::tailLamp().emissive;
  for (MeshRenderer* r : all)
    if (r->material.emissive == glow) out.emplace_back(r);
  return out;
}

GameObject& crashEffect(World& w, GameObject& root, const Dimensions& d) {
  GameObject& fx = w.create("CrashEffect", &root);
  fx.setActive(false);
  fx.transform().setLocalPosition({0, d.height * 0.7f, d.length * 0.3f});
  ParticleEmitter& sparks = fx.add<ParticleEmitter>();
  sparks.kind = ParticleEmitter::Kind::Sparks;
  sparks.color = {1.0f, 0.75f, 0.3f, 1.0f};
  sparks.area = {d.width, 0.5f, 1.0f};
  sparks.rate = 240;
  sparks.lifetime = 0.7f;
  sparks.speed = 7;
  sparks.particleSize = 0.3f;
  ParticleEmitter& smoke = fx.add<ParticleEmitter>();
  smoke.kind = ParticleEmitter::Kind::Smoke;
  smoke.color = {0.25f, 0.25f, 0.25f, 0.8f};
  smoke.area = {1.0f, 0.5f, 1.0f};
  smoke.rate = 25;
  smoke.lifetime = 1.5f;
  smoke.speed = 2;
  smoke.particleSize = 0.8f;
  return fx;
}

// The volumes of a traffic car. One volume lies along each flank, reaching into
// the neighbouring lane but never over the car's own lane: "Left" on the car's
// left, "Right" on its right. A car alongside touches it and may not move
// towards this car; a car following this one, whose front sensor reaches past
// its tail, only ever touches the flank on the side it is leaving towards, so
// it can always move out. An oncoming car swaps the two names when it starts,
// since the lanes count sides across the road, not from the driver's seat.
void volumes(World& w, GameObject& root, const Dimensions& d) {
  const float h = d.height, l = d.length;
  Collider& body = root.add<Collider>();
  body.size = {d.width, h, l};
  body.center = {0, h * 0.5f, 0};
  GameObject& front = kit::volume(w, root, "FrontSensor", "Untagged", {d.width * 0.7f, h, 6.0f},
                                  {0, h * 0.5f, l * 0.5f + 3.5f});
  front.add<FrontCollider>();
  kit::volume(w, root, "CloseCall", "closecall", {d.width + 4.0f, h, l + 2.0f}, {0, h * 0.5f, 0});
  for (float side : {-1.0f, 1.0f})
    kit::volume(w, root, side < 0 ? "Left" : "Right", "Untagged", {3.0f, h, l},
                {side * (d.width * 0.5f + 1.55f), h * 0.5f, 0});
}

GameObject& buildVehicle(World& w, const VehicleDesign& design, int index) {
  Dimensions d = dimensionsOf(design.body);
  d.width *= 0.96f + 0.04f * design.scale;
  d.length *= design.scale;
  GameObject& root = w.create("TrafficCar" + std::to_string(index));
  root.setTag("trafficCar");
  crashEffect(w, root, d);  // child 0: shown when the player hits the car
  auto& script = root.add<Car_Traffic_Script>();
  root.add<RigidBody>();
  script.isBus = design.body == Body::Bus;
  script.isCar = !script.isBus;
  script.speed = 60.0f;
  GameObject& body = w.create("Body", &root);
  shell(w, body, design.body, d, design);
  carbody::blobShadow(w, root, {d.width * 1.6f, d.length * 1.3f}, 0.04f, 0.65f);
  wheels(w, root, script, d);
  script.leftIndicator = ObjRef(indicator(w, root, "LeftIndicator", -1.0f, d));
  script.rightIndicator = ObjRef(indicator(w, root, "RightIndicator", 1.0f, d));
  volumes(w, root, d);
  root.add<TrafficBrakeLights>().lamps = tailLamps(body);
  return root;
}

const Vec3 kRed{0.75f, 0.1f, 0.1f}, kBlue{0.12f, 0.25f, 0.7f}, kWhite{0.85f, 0.85f, 0.83f},
    kSilver{0.6f, 0.62f, 0.65f}, kBlack{0.08f, 0.08f, 0.09f}, kYellow{0.9f, 0.72f, 0.1f},
    kGreen{0.15f, 0.45f, 0.22f}, kOrange{0.9f, 0.42f, 0.1f}, kTeal{0.1f, 0.5f, 0.55f},
    kMaroon{0.42f, 0.08f, 0.12f}, kSky{0.45f, 0.65f, 0.85f}, kCream{0.85f, 0.78f, 0.6f},
    kTaxi{0.98f, 0.78f, 0.08f};

// Mixed so that every body type turns up early in the draw range. Each type
// comes in a few schemes: plain or two-tone paint, taxis, banded trucks, buses.
const VehicleDesign kFleet[] = {
    {Body::Hatchback, kRed, 1.0f, kRed},      {Body::Sedan, kSilver, 1.0f, kSilver},
    {Body::Suv, kBlack, 1.0f, kBlack},        {Body::Pickup, kBlue, 1.0f, kBlue},
    {Body::Van, kWhite, 1.0f, kWhite},        {Body::BoxTruck, kOrange, 1.0f, kOrange},
    {Body::Bus, kYellow, 1.0f, kYellow},      {Body::Hatchback, kYellow, 0.94f, kBlack},
    {Body::Sedan, kBlue, 1.04f, kBlue},       {Body::Suv, kWhite, 1.05f, kBlack},
    {Body::Pickup, kMaroon, 1.06f, kMaroon},  {Body::Van, kSky, 0.95f, kWhite},
    {Body::Hatchback, kGreen, 1.03f, kWhite}, {Body::Sedan, kBlack, 1.08f, kBlack},
    {Body::Suv, kTeal, 0.96f, kTeal},         {Body::BoxTruck, kWhite, 1.1f, kRed},
    {Body::Sedan, kTaxi, 0.97f, kTaxi, true}, {Body::Hatchback, kSky, 0.97f, kWhite},
    {Body::Pickup, kSilver, 0.96f, kSilver},  {Body::Suv, kMaroon, 1.02f, kCream},
    {Body::Bus, kRed, 1.08f, kWhite},         {Body::Sedan, kTaxi, 1.0f, kTaxi, true},
    {Body::Van, kGreen, 1.05f, kCream},       {Body::Hatchback, kOrange, 1.0f, kBlack},
    {Body::Suv, kSilver, 1.08f, kSilver},     {Body::BoxTruck, kBlue, 0.92f, kBlue},
    {Body::Sedan, kTeal, 1.02f, kWhite},      {Body::Pickup, kWhite, 1.0f, kWhite},
};

}  // namespace

std::vector<Template> trafficVehicles() {
  std::vector<Template> out;
  int index = 0;
  for (const VehicleDesign& design : kFleet) {
    out.push_back([design, index](World& w) -> GameObject& { return buildVehicle(w, design, index); });
    ++index;
  }
  return out;
}

}  // namespace rf
