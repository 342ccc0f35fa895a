#include <gtest/gtest.h>

#include <algorithm>

#include "engine/render/MeshBuilder.hpp"
#include "tests/support/CaseName.hpp"

namespace rf {
namespace {

struct ShapeCase {
  const char* name;
  MeshKey key;
  Vec3 inside{0.0f};  // a point every face looks away from
};

void PrintTo(const ShapeCase& c, std::ostream* os) { *os << c.name; }

class EveryShape : public testing::TestWithParam<ShapeCase> {};

// Culling drops back faces, so a triangle wound the wrong way is a hole in the
// car. Every shape is convex: each face must point away from the centre and
// agree with its vertices' normals.
TEST_P(EveryShape, FacesPointOutwardsAndMatchTheirNormals) {
  const MeshData m = buildMesh(GetParam().key);
  ASSERT_FALSE(m.indices.empty());
  ASSERT_EQ(m.indices.size() % 3, 0u);
  for (size_t i = 0; i < m.indices.size(); i += 3) {
    const MeshVertex& a = m.vertices.at(m.indices[i]);
    const MeshVertex& b = m.vertices.at(m.indices[i + 1]);
    const MeshVertex& c = m.vertices.at(m.indices[i + 2]);
    const Vec3 face = glm::cross(b.position - a.position, c.position - a.position);
    if (glm::length(face) < 1e-7f) continue;  // the degenerate tip of a cone
    const Vec3 centroid = (a.position + b.position + c.position) / 3.0f;
    EXPECT_GT(glm::dot(face, centroid - GetParam().inside), 0.0f) << GetParam().name << " triangle " << i / 3;
    for (const MeshVertex* v : {&a, &b, &c}) EXPECT_GT(glm::dot(face, v->normal), 0.0f) << GetParam().name;
  }
}

TEST_P(EveryShape, FitsTheUnitCubeWithUnitNormals) {
  const MeshData m = buildMesh(GetParam().key);
  Vec3 lo(1e9f), hi(-1e9f);
  for (const MeshVertex& v : m.vertices) {
    lo = glm::min(lo, v.position);
    hi = glm::max(hi, v.position);
    EXPECT_NEAR(glm::length(v.normal), 1.0f, 1e-4f);
  }
  EXPECT_GE(lo.x, -0.5001f);
  EXPECT_LE(hi.x, 0.5001f);
  EXPECT_NEAR(lo.z, -0.5f, 1e-3f);
  EXPECT_NEAR(hi.z, 0.5f, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, EveryShape,
    testing::Values(ShapeCase{"box", {Shape::Box, 1, 1}}, ShapeCase{"splitBox", {Shape::Box, 1, 12}},
                    ShapeCase{"plane", {Shape::Plane, 1, 1}, {0, -1, 0}},
                    ShapeCase{"splitPlane", {Shape::Plane, 1, 90}, {0, -1, 0}},
                    ShapeCase{"cylinder", {Shape::Cylinder, 12, 1}}, ShapeCase{"cone", {Shape::Cone, 8, 1}},
                    ShapeCase{"wedge", {Shape::Wedge, 1, 1}, {0, -0.25f, -0.25f}},
                    ShapeCase{"sphere", {Shape::Sphere, 16, 1}},
                    ShapeCase{"taperedBox", normalizedKey(Shape::TaperedBox, 1, 1, {0.3f, 0.2f})},
                    ShapeCase{"squareTaperedBox", {Shape::TaperedBox, 1, 1, 0}}),
    test::byName);

// The bend moves vertices by the square of their distance: a long face needs
// vertices all along it or it skews as one straight piece.
TEST(MeshSplits, SplitFacesHaveNoGapLongerThanOneDivision) {
  for (Shape shape : {Shape::Box, Shape::Plane}) {
    const MeshData m = buildMesh({shape, 1, 20});
    std::vector<float> zs;
    for (const MeshVertex& v : m.vertices) zs.push_back(v.position.z);
    std::sort(zs.begin(), zs.end());
    zs.erase(std::unique(zs.begin(), zs.end(), [](float a, float b) { return b - a < 1e-5f; }), zs.end());
    ASSERT_EQ(zs.size(), 21u);
    for (size_t i = 1; i < zs.size(); ++i) EXPECT_NEAR(zs[i] - zs[i - 1], 0.05f, 1e-4f);
  }
}

TEST(MeshKeys, EqualMeshesShareOneKey) {
  // Splits mean nothing to round shapes, segments nothing to boxes.
  EXPECT_EQ(normalizedKey(Shape::Cylinder, 12, 40), normalizedKey(Shape::Cylinder, 12, 1));
  EXPECT_EQ(normalizedKey(Shape::Box, 30, 4), normalizedKey(Shape::Box, 2, 4));
  EXPECT_EQ(normalizedKey(Shape::Sphere, 1000, 1).segments, 64);
  EXPECT_EQ(normalizedKey(Shape::Cone, -3, 1).segments, 3);
  EXPECT_EQ(normalizedKey(Shape::Plane, 1, 100000).zDivisions, 256);
  EXPECT_EQ(normalizedKey(Shape::Plane, 1, 0).zDivisions, 1);
  // Insets only shape tapered boxes, in steps, and never close the top face.
  EXPECT_EQ(normalizedKey(Shape::Box, 1, 1, {0.3f, 0.3f}), normalizedKey(Shape::Box, 1, 1));
  EXPECT_EQ(normalizedKey(Shape::TaperedBox, 1, 1, {0.31f, 0.19f}),
            normalizedKey(Shape::TaperedBox, 1, 1, {0.3f, 0.2f}));
  const Vec2 widest = taperOf(normalizedKey(Shape::TaperedBox, 1, 1, {2.0f, -1.0f}));
  EXPECT_NEAR(widest.x, 0.45f, 1e-6f);
  EXPECT_EQ(widest.y, 0.0f);
}

TEST(TaperedBox, ItsTopFaceIsInsetAndItsBaseIsFull) {
  const MeshData m = buildMesh(normalizedKey(Shape::TaperedBox, 1, 1, {0.25f, 0.1f}));
  Vec2 top(0.0f), bottom(0.0f);
  for (const MeshVertex& v : m.vertices) {
    Vec2& reach = v.position.y > 0 ? top : bottom;
    reach = glm::max(reach, Vec2(std::abs(v.position.x), std::abs(v.position.z)));
  }
  EXPECT_NEAR(top.x, 0.25f, 1e-5f);
  EXPECT_NEAR(top.y, 0.4f, 1e-5f);
  EXPECT_NEAR(bottom.x, 0.5f, 1e-5f);
  EXPECT_NEAR(bottom.y, 0.5f, 1e-5f);
}

}  // namespace
}  // namespace rf
