#include "content/pickups/PickupParts.hpp"

#include "engine/physics/Physics.hpp"
#include "game/misc/autorotate.hpp"
#include "game/misc/destroyWhenPassed.hpp"

namespace rf::pickups {

Material paint(Vec3 rgb, Vec3 emissive, float alpha) {
  Material m;
  m.color = Vec4(rgb, alpha);
  m.emissive = emissive;
  return m;
}

GameObject& piece(World& w, GameObject& parent, std::string name, Shape shape, Vec3 size, Vec3 at,
                  const Material& m, Vec3 euler) {
  GameObject& o = w.create(std::move(name), &parent);
  o.transform().setLocalPosition(at);
  if (euler != Vec3(0.0f)) o.transform().setLocalEuler(euler);
  auto& r = o.add<MeshRenderer>();
  r.shape = shape;
  r.size = size;
  r.material = m;
  r.isStatic = true;  // fixed relative to the pickup's root
  if (shape == Shape::Cylinder || shape == Shape::Sphere) r.segments = 16;
  return o;
}

GameObject& burst(World& w, GameObject& parent, std::string name, ParticleEmitter::Kind kind, Vec4 colour,
                  Vec3 at, Vec3 area) {
  GameObject& o = w.create(std::move(name), &parent);
  o.transform().setLocalPosition(at);
  auto& p = o.add<ParticleEmitter>();
  p.kind = kind;
  p.color = colour;
  p.area = area;
  p.rate = 120.0f;
  p.lifetime = 0.5f;
  p.speed = 5.0f;
  p.particleSize = 0.15f;
  o.setActive(false);
  return o;
}

// autorotate turns about its object's own z axis; tipping that axis up makes
// the turn a spin about the vertical, and the upright node under it undoes the
// tip for whatever is built there.
GameObject& turntable(World& w, GameObject& parent, std::string name, Vec3 at) {
  GameObject& spin = w.create(std::move(name), &parent);
  spin.transform().setLocalPosition(at);
  spin.transform().setLocalEuler(Vec3(-90.0f, 0.0f, 0.0f));
  spin.add<autorotate>();
  GameObject& upright = w.create("Upright", &spin);
  upright.transform().setLocalEuler(Vec3(90.0f, 0.0f, 0.0f));
  return upright;
}

GameObject& pickupRoot(World& w, std::string name, std::string tag, Vec3 size, float below) {
  GameObject& root = w.create(std::move(name));
  root.setTag(std::move(tag));
  auto& c = root.add<Collider>();
  c.isTrigger = true;
  c.size = size;
  c.center = Vec3(0.0f, size.y / 2 - below, 0.0f);
  root.add<destroyWhenPassed>();
  return root;
}

}  // namespace rf::pickups
