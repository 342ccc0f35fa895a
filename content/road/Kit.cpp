/*
 * Adds primitives and box volumes to scene objects for the content builders. A mesh can sit on an
 * existing object at an offset, or on a child of its own with its own transform.
 */
#include "content/road/Kit.hpp"

#include "engine/physics/Physics.hpp"

namespace rf::kit {

MeshRenderer& mesh(GameObject& o, Shape shape, Vec3 size, Vec3 offset, const Material& material,
                   bool isStatic) {
  MeshRenderer& r = o.add<MeshRenderer>();
  r.shape = shape;
  r.size = size;
  r.offset = offset;
  r.material = material;
  r.isStatic = isStatic;
  // Round shapes get only 8 segments to stay cheap in number; the returned reference lets a caller
  // raise this for a single mesh.
  if (shape == Shape::Cylinder || shape == Shape::Cone || shape == Shape::Sphere) r.segments = 8;
  return r;
}

GameObject& part(World& w, GameObject& parent, std::string name, Shape shape, Vec3 size, Vec3 position,
                 const Material& material, Vec3 euler) {
  GameObject& o = w.create(std::move(name), &parent);
  o.transform().setLocalPosition(position);
  if (euler != Vec3(0.0f)) o.transform().setLocalEuler(euler);
  // The offset is zero because the child's transform already holds the position; passing it here
  // too would apply it twice.
  mesh(o, shape, size, Vec3(0.0f), material);
  return o;
}

GameObject& volume(World& w, GameObject& parent, std::string name, std::string tag, Vec3 size, Vec3 position,
                   bool solid) {
  GameObject& o = w.create(std::move(name), &parent);
  o.setTag(std::move(tag));
  o.transform().setLocalPosition(position);
  Collider& c = o.add<Collider>();
  c.size = size;
  c.isTrigger = !solid;
  return o;
}

}  // namespace rf::kit
