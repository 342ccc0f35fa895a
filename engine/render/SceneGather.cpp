#include "engine/render/SceneGather.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Check.hpp"
#include "engine/render/ScreenDetail.hpp"
#include "engine/scene/PictureCamera.hpp"

namespace rf {

namespace {

using Planes = std::array<Vec4, 6>;

// The six clip planes of a view-projection matrix, normalised, pointing inwards.
Planes frustumPlanes(const Mat4& m) {
  const Vec4 r0{m[0][0], m[1][0], m[2][0], m[3][0]};
  const Vec4 r1{m[0][1], m[1][1], m[2][1], m[3][1]};
  const Vec4 r2{m[0][2], m[1][2], m[2][2], m[3][2]};
  const Vec4 r3{m[0][3], m[1][3], m[2][3], m[3][3]};
  Planes p{r3 + r0, r3 - r0, r3 + r1, r3 - r1, r3 + r2, r3 - r2};
  for (Vec4& q : p) q /= glm::length(Vec3(q));
  return p;
}

bool sphereVisible(const Planes& planes, Vec3 centre, float radius) {
  for (const Vec4& q : planes)
    if (glm::dot(Vec3(q), centre) + q.w < -radius) return false;
  return true;
}

// The sphere a bent tree's meshes lie in. The bend moves a point sideways by an
// amount that grows with its distance ahead, so over the tree's depth it ranges
// from the bend at its nearest point to that at its farthest (none for unbent meshes).
struct Sphere {
  Vec3 centre;
  float radius;
};
Sphere bentSphere(const RenderSettings& s, Vec3 camera, Sphere tree, bool unbent) {
  const Vec3 atCentre = bendOffset(s, camera, tree.centre);
  const float near =
      unbent ? 0.0f : glm::length(bendOffset(s, camera, tree.centre - Vec3(0, 0, tree.radius)));
  const float far = glm::length(bendOffset(s, camera, tree.centre + Vec3(0, 0, tree.radius)));
  const float mid = glm::length(atCentre);
  return {tree.centre + atCentre, tree.radius + std::max(far - mid, mid - near)};
}

struct Walker {
  const RenderSettings& settings;
  SceneView& out;
  Planes planes;
  bool bendActive;
  double realTime, gameTime;
  std::span<const TreeReach> tree_ = {};  // the reaches of the tree being walked

  // A tree from its root: left out whole when its bounding sphere is out of view.
  // `stretch` bounds how much `parentWorld` lengthens a distance.
  void visitTree(const GameObject& root, const Mat4& parentWorld, float stretch) {
    const float below = stretch * stretchOf(root.transform());
    if (root.childCount() == 0) return visit(root, parentWorld, below, 0);  // tested mesh by mesh
    // Edit counts are kept at roots only: a tree under a parent (a picture's subject) is measured each time.
    const bool counted = root.transform().parent() == nullptr;
    tree_ = counted ? out.cache.known.find(root) : std::span<const TreeReach>{};
    if (tree_.empty()) {
      std::vector<TreeReach>& measured = out.cache.reach;
      measured.clear();
      measureTree(root, out.cache.parts, measured);
      if (counted) out.cache.known.remember(root, measured);
      tree_ = measured;
    } else if constexpr (kValidate) {
      checkKnown(root, tree_);
    }
    if (inView(root, parentWorld, stretch, tree_[0])) visit(root, parentWorld, below, 0);
  }

  // A tree walked by the reaches it had: it must have the same shape and reach no further now.
  void checkKnown(const GameObject& root, std::span<const TreeReach> known) {
    std::vector<TreeReach> now;
    measureTree(root, out.cache.parts, now);
    bool same = now.size() == known.size();
    for (size_t i = 0; same && i < now.size(); ++i)
      same = now[i].end == known[i].end && now[i].meshes == known[i].meshes &&
             now[i].radius <= known[i].radius && (known[i].pinned || !now[i].pinned) &&
             (known[i].unbent || !now[i].unbent);
    RF_ASSERT(same,
              "a tree changed shape or reaches further than when it was measured, and its edit count did "
              "not move: call Transform::treeChanged after changing a drawn mesh's size or offset");
  }

  // `at`: the object's entry in the reach of the tree being walked.
  void visit(const GameObject& o, const Mat4& parentWorld, float stretch, size_t at) {
    const Mat4 world = parentWorld * o.transform().localMatrix();
    for (const RenderPart& p : out.cache.parts.partsOf(o)) {
      switch (p.kind) {
        case RenderPart::Kind::Mesh:
          add(static_cast<const MeshRenderer&>(*p.component), world);
          break;
        case RenderPart::Kind::Emitter:
          out.emitters.push_back({static_cast<const ParticleEmitter*>(p.component), world});
          break;
        case RenderPart::Kind::Kick:
          addKick(static_cast<const FieldOfViewKick&>(*p.component));
          break;
      }
    }
    size_t next = at + 1;  // the first child's tree
    for (const Transform* child : o.transform().children()) {
      const GameObject& g = child->gameObject();
      if (!g.activeSelf() || g.isDestroyed()) continue;
      const TreeReach tree = tree_[next];
      if (inView(g, world, stretch, tree)) visit(g, world, stretch * stretchOf(*child), next);
      next = tree.end;
    }
  }

  // False only when every mesh of the tree would be culled on its own; then they count as culled.
  bool inView(const GameObject& root, const Mat4& parentWorld, float stretch, const TreeReach& tree) {
    if (tree.pinned || root.childCount() == 0) return true;  // a lone object's meshes are tested anyway
    const Transform& t = root.transform();
    Sphere s{Vec3(parentWorld * Vec4(t.localPosition(), 1.0f)), tree.radius * stretch * stretchOf(t)};
    if (bendActive) s = bentSphere(settings, out.camera.position, s, tree.unbent);
    // Room for rounding: the meshes' own tests work the same numbers out another way.
    s.radius += 0.01f + 1e-5f * (glm::length(s.centre) + s.radius);
    if (sphereVisible(planes, s.centre, s.radius)) return true;
    out.culled += tree.meshes;
    return false;
  }

  void addKick(const FieldOfViewKick& kick) {
    if (!(kick.degrees > out.fieldOfViewKick)) return;
    out.fieldOfViewKick = kick.degrees;
    out.fieldOfViewKickRate = kick.degrees / std::max(kick.easeSeconds, 0.01f);
  }

  void add(const MeshRenderer& mr, const Mat4& objectWorld) {
    if (mr.material.nightOnly && !settings.lightsOn) return;
    const MaterialLook look = materialLookAt(mr.material, realTime, gameTime - mr.bornAt);
    if (look.color.a <= 0.0f && look.patternColor.a <= 0.0f) return;  // faded away
    const Mat4 m = glm::scale(glm::translate(objectWorld, mr.offset), mr.size);
    const Vec3 axes{glm::length(Vec3(m[0])), glm::length(Vec3(m[1])), glm::length(Vec3(m[2]))};
    Vec3 centre{m[3]};
    const bool bends = mr.bends && bendActive;
    if (bends) centre += bendOffset(settings, out.camera.position, centre);
    const float radius = 0.5f * glm::length(axes);
    const float depth = glm::dot(centre - out.camera.position, out.camera.forward);
    const ViewSetup& cam = out.camera;
    const float perUnit = pixelsPerUnit(cam.projection, cam.pixelsHigh, depth, cam.nearClip);
    const bool tooFar = mr.detailDistance > 0.0f && depth > mr.detailDistance;
    const bool tooSmall =
        mr.detailPixels > 0.0f && perUnit > 0.0f && 2.0f * radius * perUnit < mr.detailPixels;
    if (tooFar || tooSmall || !sphereVisible(planes, centre, radius)) {
      ++out.culled;
      return;
    }
    DrawItem item;
    item.blended = look.color.a < 0.999f;
    // Blended surfaces keep their sides: in a depth slab they draw in mesh order,
    // so a coarser mesh would change which of two nested ones (a flame's core) shows on top.
    const bool coarsen = perUnit > 0.0f && !item.blended;
    const int segments =
        coarsen ? roundSegmentsOnScreen(mr.segments, outlineRadius(mr.shape, axes) * perUnit) : mr.segments;
    item.mesh = normalizedKey(mr.shape, segments, bends ? zDivisionsFor(axes.z) : 1, mr.taper);
    item.depth = depth;
    item.doubleSided = mr.material.doubleSided;
    DrawInstance& d = item.instance;
    d.row0 = {m[0][0], m[1][0], m[2][0], m[3][0]};
    d.row1 = {m[0][1], m[1][1], m[2][1], m[3][1]};
    d.row2 = {m[0][2], m[1][2], m[2][2], m[3][2]};
    const Material& mat = mr.material;
    d.color = look.color;
    d.emissive = Vec4(look.emissive, static_cast<float>(mat.pattern));
    d.patternColor = look.patternColor;
    d.patternShape = mat.patternShape;
    const int flags = (mat.unlit ? kFlagUnlit : 0) | (bends ? kFlagBends : 0);
    d.patternParams = {mat.patternScale.x, mat.patternScale.y, static_cast<float>(flags), 0.0f};
    d.axisScale = Vec4(axes, 0.0f);
    out.items.push_back(item);
  }
};

void findLight(const World& world, SceneView& out) {
  for (const auto& o : world.objects()) {
    if (o->isDestroyed() || !o->activeInScene()) continue;
    if (const Light* l = o->get<Light>()) {
      out.lightDirection = glm::normalize(o->transform().forward());
      out.lightColor = l->color * l->intensity;
      return;
    }
  }
  out.lightColor = Vec3(0.0f);  // no sun: ambient only
}

}  // namespace

MaterialLook materialLookAt(const Material& m, double realTime, double age) {
  MaterialLook look{m.color, m.emissive, m.patternColor};
  if (m.blinkRate > 0.0f) {
    const double phase = realTime * m.blinkRate;
    if (phase - std::floor(phase) >= 0.5) {
      look.emissive = Vec3(0.0f);
      look.color = Vec4(Vec3(look.color) * 0.35f, look.color.a);
      look.patternColor = Vec4(Vec3(look.patternColor) * 0.35f, look.patternColor.a);
    }
  }
  if (m.fadeSeconds > 0.0f) {
    const float left = std::clamp(1.0f - static_cast<float>(age) / m.fadeSeconds, 0.0f, 1.0f);
    look.color.a *= left;
    look.patternColor.a *= left;
  }
  return look;
}

float easeToward(float current, float target, float maxStep) {
  if (!(maxStep > 0.0f)) return current;
  return current < target ? std::min(target, current + maxStep) : std::max(target, current - maxStep);
}

const Camera* activeCamera(const World& world) {
  const Camera* best = nullptr;
  for (const auto& o : world.objects()) {
    if (o->isDestroyed() || !o->activeInScene()) continue;
    if (const Camera* c = o->get<Camera>())
      if (!o->get<PictureCamera>() && (!best || c->depth > best->depth)) best = c;
  }
  return best;
}

ViewSetup cameraView(const Camera& camera, float aspect, float extraFieldOfView) {
  const Transform& t = camera.gameObject().transform();
  ViewSetup v;
  v.found = true;
  v.position = t.position();
  const Quat q = t.rotation();
  const Vec3 r = q * Vec3(1, 0, 0), u = q * Vec3(0, 1, 0), f = q * Vec3(0, 0, 1);
  v.forward = f;
  v.nearClip = std::max(0.01f, camera.nearClip);
  v.farClip = std::max(v.nearClip + 0.1f, camera.farClip);
  // World axes are left-handed (+z ahead); GL's view space looks down -z.
  Mat4 view(1.0f);
  view[0] = {r.x, u.x, -f.x, 0};
  view[1] = {r.y, u.y, -f.y, 0};
  view[2] = {r.z, u.z, -f.z, 0};
  view[3] = {-glm::dot(r, v.position), -glm::dot(u, v.position), glm::dot(f, v.position), 1};
  v.view = view;
  const float fov = glm::radians(std::clamp(camera.fieldOfView + extraFieldOfView, 1.0f, 179.0f));
  v.projection = glm::perspective(fov, std::max(aspect, 0.01f), v.nearClip, v.farClip);
  v.viewProjection = v.projection * v.view;
  return v;
}

Vec3 bendOffset(const RenderSettings& s, Vec3 cameraPosition, Vec3 world) {
  const float d = std::max(0.0f, world.z - cameraPosition.z);
  const float k = d * d * s.bendScale;
  return {s.bendHorizontal * k, s.bendVertical * k, 0.0f};
}

int zDivisionsFor(float worldLengthAlongZ) {
  if (!(worldLengthAlongZ > 10.0f)) return 1;
  return std::min(256, static_cast<int>(std::ceil(worldLengthAlongZ / 10.0f)));
}

void gatherScene(const World& world, const RenderSettings& settings, float aspect, SceneView& out,
                 float extraFieldOfView, float pixelsHigh) {
  gatherSceneFrom(world, activeCamera(world), settings, aspect, out, nullptr, extraFieldOfView, pixelsHigh);
}

void gatherSceneFrom(const World& world, const Camera* cam, const RenderSettings& settings, float aspect,
                     SceneView& out, const GameObject* only, float extraFieldOfView, float pixelsHigh) {
  out.items.clear();
  out.emitters.clear();
  out.culled = 0;
  out.fieldOfViewKick = 0;
  out.fieldOfViewKickRate = 0;
  out.camera = {};
  if (!cam) return;
  out.camera = cameraView(*cam, aspect, extraFieldOfView);
  out.camera.pixelsHigh = pixelsHigh;
  findLight(world, out);
  Walker w{settings,
           out,
           frustumPlanes(out.camera.viewProjection),
           settings.bendEnabled,
           world.time().realTime,
           world.time().gameTime,
           {}};
  if (only) {
    const GameObject* parent = only->parent();
    const Mat4 above = parent ? parent->transform().worldMatrix() : Mat4(1.0f);
    // Its columns' lengths together bound how much the matrix can lengthen a distance.
    const float stretch =
        std::sqrt(glm::dot(Vec3(above[0]), Vec3(above[0])) + glm::dot(Vec3(above[1]), Vec3(above[1])) +
                  glm::dot(Vec3(above[2]), Vec3(above[2])));
    w.visitTree(*only, above, parent ? stretch : 1.0f);
    return;
  }
  for (const auto& o : world.objects())
    if (!o->parent() && o->activeSelf() && !o->isDestroyed()) w.visitTree(*o, Mat4(1.0f), 1.0f);
}

}  // namespace rf
