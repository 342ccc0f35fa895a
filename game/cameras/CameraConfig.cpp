/*
 * Sizes a chase camera's offset from the object it belongs to. When enabled with automatic set,
 * the component merges the world boxes of the mesh renderers below it and scales distance and
 * height from the largest half-extent. The result stays in its own fields until
 * SetCameraSettings() runs, directly or through the name exposed in the constructor.
 */
#include "game/cameras/CameraConfig.hpp"

#include <algorithm>
#include <optional>
#include <vector>

#include "engine/core/GameObject.hpp"
#include "engine/core/Reflect.hpp"
#include "engine/physics/Physics.hpp"
#include "engine/scene/RenderModel.hpp"
#include "game/cameras/fCamera.hpp"

namespace rf {

namespace {
// World box of a unit primitive scaled by `size` around `offset` in the object's frame.
Aabb worldBoundsOf(const MeshRenderer& r) {
  const Mat4 m = r.transform().worldMatrix();
  const Vec3 half = r.size * 0.5f;
  // Starts inside out, so the first corner replaces both limits.
  Aabb box{Vec3(1e30f), Vec3(-1e30f)};
  for (int i = 0; i < 8; ++i) {
    // The three bits of i pick the signs: i = 5 gives +x, -y, +z. All eight corners are needed
    // because a rotation can make any of them the outermost.
    const Vec3 corner =
        r.offset + Vec3(i & 1 ? half.x : -half.x, i & 2 ? half.y : -half.y, i & 4 ? half.z : -half.z);
    const Vec3 w = Vec3(m * Vec4(corner, 1.0f));
    box.min = glm::min(box.min, w);
    box.max = glm::max(box.max, w);
  }
  return box;
}
}  // namespace

CameraConfig::CameraConfig() {
  expose("SetCameraSettings", [this] { SetCameraSettings(); });
}

float CameraConfig::MaxBoundsExtent(const GameObject& obj) {
  std::vector<MeshRenderer*> renderers;
  obj.collectInChildren(renderers);
  // Stays empty until the first box, so the world origin is never drawn into the bounds.
  std::optional<Aabb> combined;
  for (const MeshRenderer* r : renderers) {
    const Aabb b = worldBoundsOf(*r);
    if (!combined) {
      combined = b;
    } else {
      combined->min = glm::min(combined->min, b.min);
      combined->max = glm::max(combined->max, b.max);
    }
  }
  if (!combined) return 0.0f;
  const Vec3 half = (combined->max - combined->min) * 0.5f;
  return std::max({half.x, half.y, half.z});
}

void CameraConfig::onEnabled() {
  if (!automatic) return;
  // Measure in the object's own axes.
  Transform& t = transform();
  // A turned object fills a larger world box, so the rotation is put aside while measuring and
  // restored below.
  const Quat kept = t.rotation();
  t.setRotation(identityRotation());
  const float extent = MaxBoundsExtent(gameObject());
  // An extent of 2 gives distance 5.5 and height 1.2; an extent of 1 would give height 0.6, which
  // is raised to 1.
  distance = 2.75f * extent;
  height = std::max(0.6f * extent, 1.0f);
  t.setRotation(kept);
}

void CameraConfig::SetCameraSettings() {
  if (fCamera* cam = gameObject().get<fCamera>()) {
    cam->TPSDistance = distance;
    cam->TPSHeight = height;
  }
}

void CameraConfig::reflect(FieldVisitor& v) {
  v.field("automatic", automatic);
  v.field("distance", distance);
  v.field("height", height);
}

}  // namespace rf
