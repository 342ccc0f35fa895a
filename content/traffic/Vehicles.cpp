#include "content/traffic/Vehicles.hpp"

#include <string>

#include "content/road/Kit.hpp"
#include "engine/physics/Physics.hpp"
#include "game/road/Car_Traffic_Script.hpp"
#include "game/road/FrontCollider.hpp"

namespace rf {

namespace {

using kit::glowing;
using kit::mesh;
using kit::paint;

enum class Body { Hatchback, Sedan, Suv, Pickup, Van, BoxTruck, Bus };

struct Spec {
  Body body;
  Vec3 colour;
  float scale;  // length and width factor around the body type's size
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

const Material kGlass = paint({0.1f, 0.13f, 0.17f});
const Material kTyre = paint({0.07f, 0.07f, 0.07f});
const Material kTrim = paint({0.12f, 0.12f, 0.13f});
const Material kHeadlight = glowing({1.0f, 0.97f, 0.85f}, {0.9f, 0.88f, 0.75f});
const Material kTaillight = glowing({0.7f, 0.05f, 0.05f}, {0.6f, 0.02f, 0.02f});
const Material kIndicator = glowing({1.0f, 0.6f, 0.05f}, {1.0f, 0.55f, 0.0f});

// The shell: lower body, glasshouse and roof, shaped per body type.
void shell(GameObject& body, Body type, const Dimensions& d, const Material& paintwork) {
  const float w = d.width, h = d.height, l = d.length;
  const float lower = type == Body::Bus || type == Body::Van ? h * 0.45f : h * 0.5f;
  mesh(body, Shape::Box, {w, lower, l}, {0, 0.35f + lower * 0.5f, 0}, paintwork);
  const float top = 0.35f + lower;
  const float cabinH = h - top;
  switch (type) {
    case Body::Hatchback:
    case Body::Sedan:
    case Body::Suv: {
      const float cabinL = type == Body::Sedan ? l * 0.48f : l * 0.62f;
      const float back = type == Body::Sedan ? -0.12f * l : -(l - cabinL) * 0.5f + 0.15f;
      mesh(body, Shape::Box, {w * 0.92f, cabinH * 0.9f, cabinL}, {0, top + cabinH * 0.45f, back}, kGlass);
      mesh(body, Shape::Box, {w * 0.94f, cabinH * 0.12f, cabinL * 0.92f}, {0, top + cabinH * 0.94f, back},
           paintwork);
      mesh(body, Shape::Wedge, {w * 0.92f, cabinH * 0.9f, l * 0.14f},
           {0, top + cabinH * 0.45f, back + cabinL * 0.5f + l * 0.07f}, kGlass);
      break;
    }
    case Body::Pickup: {
      const float cabinL = l * 0.38f;
      mesh(body, Shape::Box, {w * 0.94f, cabinH, cabinL}, {0, top + cabinH * 0.5f, l * 0.08f}, kGlass);
      mesh(body, Shape::Box, {w * 0.96f, cabinH * 0.14f, cabinL}, {0, top + cabinH * 0.93f, l * 0.08f},
           paintwork);
      mesh(body, Shape::Box, {w, 0.45f, l * 0.42f}, {0, top + 0.22f, -l * 0.29f}, kTrim);
      break;
    }
    case Body::Van:
    case Body::Bus: {
      mesh(body, Shape::Box, {w * 0.97f, cabinH * 0.55f, l * 0.96f}, {0, top + cabinH * 0.3f, 0}, kGlass);
      mesh(body, Shape::Box, {w, cabinH * 0.45f, l}, {0, top + cabinH * 0.78f, 0}, paintwork);
      break;
    }
    case Body::BoxTruck: {
      const float cabL = 2.0f;
      mesh(body, Shape::Box, {w * 0.96f, h - 1.2f, l - cabL - 0.3f},
           {0, 1.2f + (h - 1.2f) * 0.5f, -(cabL + 0.3f) * 0.5f}, paint({0.86f, 0.86f, 0.84f}));
      mesh(body, Shape::Box, {w * 0.92f, 1.0f, cabL}, {0, 2.0f, l * 0.5f - cabL * 0.5f}, kGlass);
      mesh(body, Shape::Box, {w * 0.94f, 0.35f, cabL}, {0, 2.6f, l * 0.5f - cabL * 0.5f}, paintwork);
      break;
    }
  }
  const float lampY = 0.35f + lower * 0.7f;
  for (float side : {-1.0f, 1.0f}) {
    mesh(body, Shape::Box, {0.34f, 0.18f, 0.06f}, {side * w * 0.34f, lampY, l * 0.5f + 0.02f}, kHeadlight);
    mesh(body, Shape::Box, {0.3f, 0.2f, 0.06f}, {side * w * 0.36f, lampY, -l * 0.5f - 0.02f}, kTaillight);
  }
  mesh(body, Shape::Box, {w * 1.02f, 0.22f, l * 1.02f}, {0, 0.4f, 0}, kTrim);
  mesh(body, Shape::Plane, {w * 1.15f, 1, l * 1.05f}, {0, 0.03f, 0}, paint({0.04f, 0.04f, 0.05f}));
}

// Wheels spin about their own x axis, so each is an unrotated object with the tyre turned inside it.
void wheels(World& w, GameObject& root, Car_Traffic_Script& script, const Dimensions& d) {
  const int axles = d.wheels / 2;
  const float radius = d.height > 3.0f ? 0.55f : 0.36f;
  const float front = d.length * 0.5f - radius - 0.35f;
  const float rear = -d.length * 0.5f + radius + 0.45f;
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
      mesh(tyre, Shape::Cylinder, {radius * 2, 0.3f, radius * 2}, Vec3(0.0f), kTyre, false);
      // A hub shows the spin; the rear axles of long vehicles do without, to keep them cheap.
      if (a < 2)
        mesh(tyre, Shape::Box, {radius * 1.1f, 0.32f, radius * 0.3f}, Vec3(0.0f), paint({0.6f, 0.6f, 0.62f}),
             false);
      script.t[index] = Ref<Transform>(&wheel.transform());
    }
  }
  script.wheelNumber = d.wheels;
}

GameObject& indicator(World& w, GameObject& root, const std::string& name, float side, const Dimensions& d) {
  GameObject& o = w.create(name, &root);
  o.setActive(false);
  const float y = 0.35f + d.height * 0.35f;
  mesh(o, Shape::Box, {0.12f, 0.14f, 0.2f}, {side * (d.width * 0.5f + 0.04f), y, d.length * 0.5f - 0.25f},
       kIndicator, false);
  mesh(o, Shape::Box, {0.12f, 0.14f, 0.2f}, {side * (d.width * 0.5f + 0.04f), y, -d.length * 0.5f + 0.25f},
       kIndicator, false);
  return o;
}

GameObject& crashEffect(World& w, GameObject& root, const Dimensions& d) {
  GameObject& fx = w.create("CrashEffect", &root);
  fx.setActive(false);
  fx.transform().setLocalPosition({0, d.height * 0.7f, d.length * 0.3f});
  ParticleEmitter& sparks = fx.add<ParticleEmitter>();
  sparks.kind = ParticleEmitter::Kind::Sparks;
  sparks.color = {1.0f, 0.75f, 0.3f, 1.0f};
  sparks.area = {d.width, 0.5f, 1.0f};
  sparks.rate = 80;
  sparks.lifetime = 0.6f;
  sparks.speed = 5;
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

GameObject& buildVehicle(World& w, const Spec& spec, int index) {
  Dimensions d = dimensionsOf(spec.body);
  d.width *= 0.96f + 0.04f * spec.scale;
  d.length *= spec.scale;
  GameObject& root = w.create("TrafficCar" + std::to_string(index));
  root.setTag("trafficCar");
  crashEffect(w, root, d);  // child 0: shown when the player hits the car
  auto& script = root.add<Car_Traffic_Script>();
  root.add<RigidBody>();
  script.isBus = spec.body == Body::Bus;
  script.isCar = !script.isBus;
  script.speed = 60.0f;
  GameObject& body = w.create("Body", &root);
  shell(body, spec.body, d, paint(spec.colour));
  wheels(w, root, script, d);
  script.leftIndicator = ObjRef(indicator(w, root, "LeftIndicator", -1.0f, d));
  script.rightIndicator = ObjRef(indicator(w, root, "RightIndicator", 1.0f, d));
  volumes(w, root, d);
  return root;
}

const Vec3 kRed{0.75f, 0.1f, 0.1f}, kBlue{0.12f, 0.25f, 0.7f}, kWhite{0.85f, 0.85f, 0.83f},
    kSilver{0.6f, 0.62f, 0.65f}, kBlack{0.08f, 0.08f, 0.09f}, kYellow{0.9f, 0.72f, 0.1f},
    kGreen{0.15f, 0.45f, 0.22f}, kOrange{0.9f, 0.42f, 0.1f}, kTeal{0.1f, 0.5f, 0.55f},
    kMaroon{0.42f, 0.08f, 0.12f}, kSky{0.45f, 0.65f, 0.85f}, kCream{0.85f, 0.78f, 0.6f};

// Mixed so that every body type turns up early in the draw range.
const Spec kFleet[] = {
    {Body::Hatchback, kRed, 1.0f},    {Body::Sedan, kSilver, 1.0f},      {Body::Suv, kBlack, 1.0f},
    {Body::Pickup, kBlue, 1.0f},      {Body::Van, kWhite, 1.0f},         {Body::BoxTruck, kOrange, 1.0f},
    {Body::Bus, kYellow, 1.0f},       {Body::Hatchback, kYellow, 0.94f}, {Body::Sedan, kBlue, 1.04f},
    {Body::Suv, kWhite, 1.05f},       {Body::Pickup, kMaroon, 1.06f},    {Body::Van, kSky, 0.95f},
    {Body::Hatchback, kGreen, 1.03f}, {Body::Sedan, kBlack, 1.08f},      {Body::Suv, kTeal, 0.96f},
    {Body::BoxTruck, kWhite, 1.1f},   {Body::Sedan, kRed, 0.97f},        {Body::Hatchback, kSky, 0.97f},
    {Body::Pickup, kSilver, 0.96f},   {Body::Suv, kMaroon, 1.02f},       {Body::Bus, kRed, 1.08f},
    {Body::Sedan, kCream, 1.0f},      {Body::Van, kGreen, 1.05f},        {Body::Hatchback, kOrange, 1.0f},
    {Body::Suv, kSilver, 1.08f},      {Body::BoxTruck, kBlue, 0.92f},    {Body::Sedan, kTeal, 1.02f},
    {Body::Pickup, kWhite, 1.0f},
};

}  // namespace

std::vector<Template> trafficVehicles() {
  std::vector<Template> out;
  int index = 0;
  for (const Spec& spec : kFleet) {
    out.push_back([spec, index](World& w) -> GameObject& { return buildVehicle(w, spec, index); });
    ++index;
  }
  return out;
}

}  // namespace rf
