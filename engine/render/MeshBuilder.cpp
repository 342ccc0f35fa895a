#include "engine/render/MeshBuilder.hpp"

#include <algorithm>
#include <cmath>

namespace rf {

namespace {

constexpr float kPi = 3.14159265358979f;

uint32_t addVertex(MeshData& m, Vec3 p, Vec3 n) {
  m.vertices.push_back({p, n});
  return static_cast<uint32_t>(m.vertices.size() - 1);
}

void addTriangle(MeshData& m, uint32_t a, uint32_t b, uint32_t c) {
  m.indices.insert(m.indices.end(), {a, b, c});
}

// A quad grid on the face through `origin` spanned by `u` and `v`, split
// `divisions` times along v. The normal is u x v.
void addFace(MeshData& m, Vec3 origin, Vec3 u, Vec3 v, int divisions) {
  const Vec3 n = glm::normalize(glm::cross(u, v));
  const uint32_t first = static_cast<uint32_t>(m.vertices.size());
  for (int i = 0; i <= divisions; ++i) {
    const Vec3 along = origin + v * (static_cast<float>(i) / divisions);
    addVertex(m, along, n);
    addVertex(m, along + u, n);
  }
  for (int i = 0; i < divisions; ++i) {
    const uint32_t a = first + 2 * i, b = a + 1, c = a + 2, d = a + 3;
    addTriangle(m, a, b, d);
    addTriangle(m, a, d, c);
  }
}

void buildBox(MeshData& m, int zDiv) {
  const float h = 0.5f;
  // Faces along z are split; the two end caps are not.
  addFace(m, {h, -h, -h}, {0, 1, 0}, {0, 0, 1}, zDiv);   // +x
  addFace(m, {-h, h, -h}, {0, -1, 0}, {0, 0, 1}, zDiv);  // -x
  addFace(m, {h, h, -h}, {-1, 0, 0}, {0, 0, 1}, zDiv);   // +y
  addFace(m, {-h, -h, -h}, {1, 0, 0}, {0, 0, 1}, zDiv);  // -y
  addFace(m, {-h, -h, h}, {1, 0, 0}, {0, 1, 0}, 1);      // +z
  addFace(m, {h, -h, -h}, {-1, 0, 0}, {0, 1, 0}, 1);     // -z
}

void buildPlane(MeshData& m, int zDiv) { addFace(m, {0.5f, 0, -0.5f}, {-1, 0, 0}, {0, 0, 1}, zDiv); }

// A disc at height y facing up (or down), fanned around its centre.
void addCap(MeshData& m, float y, float radius, int segments, bool up) {
  const Vec3 n{0, up ? 1.0f : -1.0f, 0};
  const uint32_t centre = addVertex(m, {0, y, 0}, n);
  const uint32_t first = static_cast<uint32_t>(m.vertices.size());
  for (int i = 0; i < segments; ++i) {
    const float a = 2 * kPi * i / segments;
    addVertex(m, {std::sin(a) * radius, y, std::cos(a) * radius}, n);
  }
  for (int i = 0; i < segments; ++i) {
    const uint32_t a = first + i, b = first + (i + 1) % segments;
    // A growing angle turns from +z towards +x.
    if (up)
      addTriangle(m, centre, a, b);
    else
      addTriangle(m, centre, b, a);
  }
}

// The side of a cylinder or cone: radius r0 at the bottom, r1 at the top.
void addMantle(MeshData& m, float r0, float r1, int segments) {
  const float slope = r0 - r1;  // outward lean of the normal for a cone
  const uint32_t first = static_cast<uint32_t>(m.vertices.size());
  for (int i = 0; i <= segments; ++i) {
    const float a = 2 * kPi * i / segments;
    const Vec3 dir{std::sin(a), 0, std::cos(a)};
    const Vec3 n = glm::normalize(Vec3(dir.x, slope, dir.z));
    addVertex(m, dir * r0 + Vec3(0, -0.5f, 0), n);
    addVertex(m, dir * r1 + Vec3(0, 0.5f, 0), n);
  }
  for (int i = 0; i < segments; ++i) {
    const uint32_t a = first + 2 * i, b = a + 1, c = a + 2, d = a + 3;
    addTriangle(m, a, d, b);
    addTriangle(m, a, c, d);
  }
}

void buildCylinder(MeshData& m, int segments) {
  addMantle(m, 0.5f, 0.5f, segments);
  addCap(m, 0.5f, 0.5f, segments, true);
  addCap(m, -0.5f, 0.5f, segments, false);
}

void buildCone(MeshData& m, int segments) {
  addMantle(m, 0.5f, 0.0f, segments);
  addCap(m, -0.5f, 0.5f, segments, false);
}

void addFlatTriangle(MeshData& m, Vec3 a, Vec3 b, Vec3 c) {
  const Vec3 n = glm::normalize(glm::cross(b - a, c - a));
  addTriangle(m, addVertex(m, a, n), addVertex(m, b, n), addVertex(m, c, n));
}

void buildWedge(MeshData& m) {
  const float h = 0.5f;
  addFace(m, {-h, -h, -h}, {1, 0, 0}, {0, 0, 1}, 1);  // bottom
  addFace(m, {h, -h, -h}, {-1, 0, 0}, {0, 1, 0}, 1);  // back, full height at -z
  // The slope from the top of the back down to the front bottom edge.
  const Vec3 a{-h, h, -h}, b{h, h, -h}, c{h, -h, h}, d{-h, -h, h};
  addFlatTriangle(m, a, c, b);
  addFlatTriangle(m, a, d, c);
  addFlatTriangle(m, {h, -h, -h}, {h, h, -h}, {h, -h, h});
  addFlatTriangle(m, {-h, -h, -h}, {-h, -h, h}, {-h, h, -h});
}

void buildSphere(MeshData& m, int segments) {
  const int rings = std::max(2, segments / 2);
  for (int r = 0; r <= rings; ++r) {
    const float polar = kPi * r / rings;
    for (int s = 0; s <= segments; ++s) {
      const float a = 2 * kPi * s / segments;
      const Vec3 n{std::sin(polar) * std::sin(a), std::cos(polar), std::sin(polar) * std::cos(a)};
      addVertex(m, n * 0.5f, n);
    }
  }
  const uint32_t row = segments + 1;
  for (int r = 0; r < rings; ++r)
    for (int s = 0; s < segments; ++s) {
      const uint32_t a = r * row + s, b = a + 1, c = a + row, d = c + 1;
      addTriangle(m, a, c, b);
      addTriangle(m, b, c, d);
    }
}

// A box whose top face is smaller by `inset` on each side; each face flat.
void buildTaperedBox(MeshData& m, Vec2 inset) {
  const float h = 0.5f;
  const float tx = h - inset.x, tz = h - inset.y;
  const Vec3 b[4] = {{-h, -h, -h}, {h, -h, -h}, {h, -h, h}, {-h, -h, h}};
  const Vec3 t[4] = {{-tx, h, -tz}, {tx, h, -tz}, {tx, h, tz}, {-tx, h, tz}};
  auto quad = [&m](Vec3 a, Vec3 b2, Vec3 c, Vec3 d) {  // counter-clockwise seen from outside
    addFlatTriangle(m, a, b2, c);
    addFlatTriangle(m, a, c, d);
  };
  quad(b[0], b[1], b[2], b[3]);  // bottom, seen from below
  quad(t[0], t[3], t[2], t[1]);  // top
  for (int i = 0; i < 4; ++i) {
    const int j = (i + 1) % 4;
    quad(b[i], t[i], t[j], b[j]);
  }
}

int taperSteps(float inset) {
  return std::clamp(static_cast<int>(std::lround(inset / kTaperStep)), 0, kTaperSteps);
}

}  // namespace

MeshKey normalizedKey(Shape shape, int segments, int zDivisions, Vec2 taper) {
  MeshKey k{shape, 1, 1, 0};
  const bool round = shape == Shape::Cylinder || shape == Shape::Cone || shape == Shape::Sphere;
  if (round) k.segments = std::clamp(segments, 3, 64);
  if (shape == Shape::Box || shape == Shape::Plane) k.zDivisions = std::clamp(zDivisions, 1, 256);
  if (shape == Shape::TaperedBox) k.taper = taperSteps(taper.x) * 10 + taperSteps(taper.y);
  return k;
}

Vec2 taperOf(const MeshKey& key) {
  return {static_cast<float>(key.taper / 10) * kTaperStep, static_cast<float>(key.taper % 10) * kTaperStep};
}

MeshData buildMesh(const MeshKey& key) {
  MeshData m;
  switch (key.shape) {
    case Shape::Box:
      buildBox(m, key.zDivisions);
      break;
    case Shape::Plane:
      buildPlane(m, key.zDivisions);
      break;
    case Shape::Cylinder:
      buildCylinder(m, key.segments);
      break;
    case Shape::Cone:
      buildCone(m, key.segments);
      break;
    case Shape::Wedge:
      buildWedge(m);
      break;
    case Shape::Sphere:
      buildSphere(m, key.segments);
      break;
    case Shape::TaperedBox:
      buildTaperedBox(m, taperOf(key));
      break;
  }
  return m;
}

}  // namespace rf
