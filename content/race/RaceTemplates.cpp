/*
 * Builds the template objects for the finish line and the four kinds of pickup. Each root carries
 * a tag and a trigger collider, with the visible shape and the particle effects as children.
 * Effects start switched off unless they are meant to run while the pickup waits. The order of the
 * children counts, since some are fetched by index right after being built.
 */
#include "content/race/RaceTemplates.hpp"

#include <string>

#include "engine/core/GameObject.hpp"
#include "engine/physics/Physics.hpp"
#include "engine/render/RenderModel.hpp"

namespace rf {

namespace {

Material colour(Vec3 rgb, Vec3 emissive = Vec3(0.0f)) {
  Material m;
  m.color = Vec4(rgb, 1.0f);
  m.emissive = emissive;
  return m;
}

// Adds a visible part only: it has no collider, so the shape can change without affecting what the
// root's trigger catches.
GameObject& piece(World& w, GameObject& parent, std::string name, Shape shape, Vec3 size, Vec3 at,
                  const Material& m, Vec3 euler = Vec3(0.0f)) {
  GameObject& o = w.create(std::move(name), &parent);
  o.transform().setLocalPosition(at);
  o.transform().setLocalEuler(euler);
  auto& r = o.add<MeshRenderer>();
  r.shape = shape;
  r.size = size;
  r.material = m;
  return o;
}

GameObject& burst(World& w, GameObject& parent, std::string name, Vec4 tint, ParticleEmitter::Kind kind) {
  GameObject& o = w.create(std::move(name), &parent);
  auto& p = o.add<ParticleEmitter>();
  p.kind = kind;
  p.color = tint;
  p.area = {1.0f, 1.0f, 1.0f};
  p.rate = 80.0f;
  p.lifetime = 0.6f;
  p.speed = 4.0f;
  // Off by default, so a caller that wants a constant effect must switch it on.
  o.setActive(false);
  return o;
}

GameObject& pickupRoot(World& w, const char* name, const char* tag, Vec3 triggerSize) {
  GameObject& root = w.create(name);
  root.setTag(tag);
  auto& c = root.add<Collider>();
  c.isTrigger = true;
  c.size = triggerSize;
  // Puts the bottom of the trigger 0.5 below the root whatever its height: a height of 1.6 gives a
  // centre of 0.3 and a span from -0.5 to 1.1.
  c.center = {0.0f, triggerSize.y / 2 - 0.5f, 0.0f};
  return root;
}

}  // namespace

GameObject& finishMarker(World& w) {
  GameObject& root = w.create("FinishPoint");
  root.setTag("FinishPoint");
  auto& c = root.add<Collider>();
  c.isTrigger = true;
  c.size = {24.0f, 8.0f, 2.0f};
  // The whole finish is centred on x = 2.5, so the trigger reaches from -9.5 to 14.5, just past
  // both posts, and from the ground up to 8.
  c.center = {2.5f, 4.0f, 0.0f};
  GameObject& arch = w.create("Arch", &root);
  Material checker = colour({0.95f, 0.95f, 0.95f});
  checker.pattern = Pattern::Checker;
  checker.patternColor = {0.05f, 0.05f, 0.05f, 1.0f};
  checker.patternScale = {1.0f, 1.0f};
  piece(w, arch, "Banner", Shape::Box, {22.0f, 1.6f, 0.3f}, {2.5f, 7.0f, 0.0f}, checker);
  // The posts stand at 2.5 - 11 and 2.5 + 11, under the ends of the 22 wide banner. Their tops at
  // 7.8 are level with the banner's top.
  piece(w, arch, "PostL", Shape::Box, {0.5f, 7.8f, 0.5f}, {-8.5f, 3.9f, 0.0f}, colour({0.85f, 0.1f, 0.1f}));
  piece(w, arch, "PostR", Shape::Box, {0.5f, 7.8f, 0.5f}, {13.5f, 3.9f, 0.0f}, colour({0.85f, 0.1f, 0.1f}));
  GameObject& fx = burst(w, root, "FinishEffect", {1.0f, 0.9f, 0.3f, 1.0f}, ParticleEmitter::Kind::Confetti);
  fx.transform().setLocalPosition({2.5f, 6.0f, 0.0f});
  // Widens the default 1 x 1 x 1 area so that the confetti comes from nearly the full width of the
  // arch.
  fx.get<ParticleEmitter>()->area = {20.0f, 2.0f, 2.0f};
  GameObject& before = w.create("BeforeFinish", &root);
  before.setTag("beforeFinish");
  // A second trigger with its own tag, 300 units from the arch along z. As a child of the root it
  // moves with the finish wherever that is placed.
  before.transform().setLocalPosition({2.5f, 2.0f, -300.0f});
  auto& bc = before.add<Collider>();
  bc.isTrigger = true;
  bc.size = {24.0f, 6.0f, 2.0f};
  return root;
}

GameObject& coinPickup(World& w) {
  GameObject& root = pickupRoot(w, "Coin", "Coin", {1.6f, 1.6f, 1.6f});
  // The quarter turn about x stands the disc on its edge; unturned, its thin side of 0.15 would
  // point up.
  piece(w, root, "CoinDisc", Shape::Cylinder, {1.1f, 0.15f, 1.1f}, Vec3(0.0f),
        colour({1.0f, 0.8f, 0.15f}, {0.35f, 0.25f, 0.0f}), {90.0f, 0.0f, 0.0f});
  burst(w, root, "Glint", {1.0f, 0.95f, 0.6f, 1.0f}, ParticleEmitter::Kind::Sparks).setActive(true);
  // Child 0 is the disc and child 1 the glint just added. Anything inserted before the glint would
  // shift this index.
  root.child(1)->get<ParticleEmitter>()->rate = 6.0f;
  burst(w, root, "Collect", {1.0f, 0.85f, 0.2f, 1.0f}, ParticleEmitter::Kind::Sparks);
  return root;
}

GameObject& nitroPickup(World& w) {
  GameObject& root = pickupRoot(w, "NitroBottle", "nos", {1.6f, 2.2f, 1.6f});
  // The parts share one parent, so the bottle counts as a single child of the root and the glow is
  // child 1.
  GameObject& bottle = w.create("Bottle", &root);
  piece(w, bottle, "Tank", Shape::Cylinder, {0.6f, 1.3f, 0.6f}, Vec3(0.0f), colour({0.15f, 0.4f, 0.95f}));
  piece(w, bottle, "Neck", Shape::Cylinder, {0.25f, 0.35f, 0.25f}, {0, 0.8f, 0}, colour({0.8f, 0.8f, 0.85f}));
  // Slightly wider than the 0.6 tank, so that it shows around it.
  piece(w, bottle, "Label", Shape::Box, {0.62f, 0.3f, 0.62f}, {0, 0.1f, 0}, colour({0.95f, 0.95f, 0.95f}));
  burst(w, root, "Glow", {0.4f, 0.7f, 1.0f, 0.8f}, ParticleEmitter::Kind::Sparks).setActive(true);
  root.child(1)->get<ParticleEmitter>()->rate = 8.0f;
  burst(w, root, "Collect", {0.4f, 0.7f, 1.0f, 1.0f}, ParticleEmitter::Kind::Flame);
  return root;
}

GameObject& magnetPickup(World& w) {
  GameObject& root = pickupRoot(w, "Magnet", "Magnet", {1.8f, 2.0f, 1.8f});
  GameObject& magnet = w.create("MagnetShape", &root);
  // Lifts the shape as a whole; the parts below are placed around its middle.
  magnet.transform().setLocalPosition({0, 1.0f, 0});
  const Material red = colour({0.9f, 0.12f, 0.12f});
  const Material tip = colour({0.85f, 0.85f, 0.9f});
  piece(w, magnet, "Bridge", Shape::Box, {1.2f, 0.3f, 0.3f}, {0, 0.45f, 0}, red);
  piece(w, magnet, "ArmL", Shape::Box, {0.3f, 0.7f, 0.3f}, {-0.45f, 0.0f, 0}, red);
  piece(w, magnet, "ArmR", Shape::Box, {0.3f, 0.7f, 0.3f}, {0.45f, 0.0f, 0}, red);
  // The tips overlap the ends of the arms and are 0.02 thicker, so their faces do not coincide
  // with the red ones.
  piece(w, magnet, "TipL", Shape::Box, {0.32f, 0.2f, 0.32f}, {-0.45f, -0.42f, 0}, tip);
  piece(w, magnet, "TipR", Shape::Box, {0.32f, 0.2f, 0.32f}, {0.45f, -0.42f, 0}, tip);
  // No idle effect here, so the collect effect is child 1, not child 2 as on the coin and the
  // nitro bottle. The fuel can has the same layout.
  burst(w, root, "Collect", {0.9f, 0.3f, 0.3f, 1.0f}, ParticleEmitter::Kind::Sparks);
  return root;
}

GameObject& fuelPickup(World& w) {
  GameObject& root = pickupRoot(w, "FuelCan", "Fuel", {1.8f, 2.0f, 1.8f});
  GameObject& can = w.create("Can", &root);
  piece(w, can, "Tank", Shape::Box, {0.9f, 1.2f, 0.45f}, {0, 0.6f, 0}, colour({0.1f, 0.65f, 0.2f}));
  // Tilted 30 degrees about z, so the spout leans away from the handle's side.
  piece(w, can, "Spout", Shape::Cylinder, {0.15f, 0.3f, 0.15f}, {0.3f, 1.3f, 0}, colour({0.2f, 0.2f, 0.2f}),
        {0, 0, -30.0f});
  piece(w, can, "Handle", Shape::Box, {0.4f, 0.1f, 0.12f}, {-0.15f, 1.27f, 0}, colour({0.2f, 0.2f, 0.2f}));
  burst(w, root, "Collect", {0.3f, 0.95f, 0.4f, 1.0f}, ParticleEmitter::Kind::Sparks);
  return root;
}

}  // namespace rf
