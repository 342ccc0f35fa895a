/*
 * Casts rays at a fixed row of boxes and checks whether, where and at what distance the nearest
 * match is hit. SetUp builds the row anew for each RayCase, and one test body handles hits and
 * misses alike. The RaycastTies tests build their own boxes instead and pin down which collider
 * wins at equal distance, with and without a step before the query.
 */
#include "tests/engine/physics/PhysicsScene.hpp"
#include "tests/support/CaseName.hpp"

namespace rf::test {
namespace {

struct RayCase {
  const char* name;
  Vec3 origin, direction;
  float maxDistance;
  uint32_t mask;
  const char* hit;  // nullptr: no hit
  float distance;
};

void PrintTo(const RayCase& c, std::ostream* os) { *os << c.name; }

// Unit boxes along z: Near at 5 (layer 0), Far at 10 (layer 3), Behind at -5 (layer 0),
// a trigger at 2, an inactive box at 3, and Around enclosing the point (0, 0, 20).
class Raycast : public PhysicsScene, public ::testing::WithParamInterface<RayCase> {
 protected:
  // A unit box reaches 0.5 to each side of its centre, so Near spans z 4.5 to 5.5 and is entered
  // at 4.5 from the origin. No step runs before the query.
  void SetUp() override {
    box("Near", Vec3(0, 0, 5));
    box("Far", Vec3(0, 0, 10)).setLayer(3);
    box("Behind", Vec3(0, 0, -5));
    box("Trigger", Vec3(0, 0, 2), true);
    box("Off", Vec3(0, 0, 3)).setActive(false);
    box("Around", Vec3(0, 0, 20), false, nullptr, Vec3(4.0f));
  }
};

TEST_P(Raycast, FindsTheNearestSolidBoxInTheMask) {
  const RayCase& c = GetParam();
  const std::optional<RayHit> hit = physics.raycast(c.origin, c.direction, c.maxDistance, c.mask);
  if (!c.hit) {
    // The message is evaluated only when the check fails, so an empty hit is not dereferenced.
    EXPECT_FALSE(hit) << "hit " << hit->collider->gameObject().name();
    // Leaving here also keeps the zero direction away from normalize below, which would divide by
    // a zero length.
    return;
  }
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->collider->gameObject().name(), c.hit);
  EXPECT_NEAR(hit->distance, c.distance, 1e-4f);
  const Vec3 expected = c.origin + glm::normalize(c.direction) * c.distance;
  for (int i = 0; i < 3; ++i) EXPECT_NEAR(hit->point[i], expected[i], 1e-4f);
}

const Vec3 ahead(0, 0, 1);
constexpr uint32_t all = 0xFFFFFFFFu;

// Diagonal moves 4 along x and 4 along z to Near's corner at (-0.5, 0, 4.5), a length of 4 *
// sqrt(2). PassesBeside runs at x 3, outside even Around, which ends at x 2. Around spans z 18 to
// 22, so a ray from 20 starts within it and has no box beyond.
INSTANTIATE_TEST_SUITE_P(
    Cases, Raycast,
    ::testing::Values(
        RayCase{"NearestWins", Vec3(0.0f), ahead, 100, all, "Near", 4.5f},
        RayCase{"MaskSkipsNearer", Vec3(0.0f), ahead, 100, 1u << 3, "Far", 9.5f},
        RayCase{"EmptyMask", Vec3(0.0f), ahead, 100, 0, nullptr, 0},
        RayCase{"ShortOfTheBox", Vec3(0.0f), ahead, 4.4f, all, nullptr, 0},
        RayCase{"JustReaches", Vec3(0.0f), ahead, 4.5f, all, "Near", 4.5f},
        RayCase{"LongDirectionIsNormalised", Vec3(0.0f), Vec3(0, 0, 10), 100, all, "Near", 4.5f},
        RayCase{"Backwards", Vec3(0.0f), Vec3(0, 0, -1), 100, all, "Behind", 4.5f},
        RayCase{"Slanted", Vec3(-3, 0, 5), Vec3(1, 0, 0), 100, all, "Near", 2.5f},
        RayCase{"Diagonal", Vec3(-4.5f, 0, 0.5f), Vec3(1, 0, 1), 100, all, "Near", 4.0f * 1.41421356f},
        RayCase{"PassesBeside", Vec3(3, 0, 0), ahead, 100, all, nullptr, 0},
        RayCase{"StartsInsideIgnoresThatBox", Vec3(0, 0, 20), ahead, 100, all, nullptr, 0},
        RayCase{"ZeroDirection", Vec3(0.0f), Vec3(0.0f), 100, all, nullptr, 0},
        RayCase{"NegativeDistance", Vec3(0.0f), ahead, -1, all, nullptr, 0}),
    byName);

using RaycastTies = PhysicsScene;

TEST_F(RaycastTies, GoToTheOlderCollider) {
  box("Older", Vec3(0, 0, 5));
  box("Newer", Vec3(0, 0, 5));
  EXPECT_EQ(physics.raycast(Vec3(0.0f), Vec3(0, 0, 1), 10)->collider->gameObject().name(), "Older");
}

TEST_F(RaycastTies, GoToTheOlderColliderWhateverOrderTheStepKeepsThemIn) {
  // Both are entered at x 4.5, but the newer one starts further back along z, so a
  // step's sweep puts it first.
  box("Older", Vec3(5, 0, 1));
  // Spans z -2 to 2 against Older's 0.5 to 1.5, so the ray at z 0.8 crosses both.
  box("Newer", Vec3(5, 0, 0), false, nullptr, Vec3(1, 1, 4));
  step();
  const auto hit = physics.raycast(Vec3(0, 0, 0.8f), Vec3(1, 0, 0), 10);
  ASSERT_TRUE(hit);
  EXPECT_FLOAT_EQ(hit->distance, 4.5f);
  EXPECT_EQ(hit->collider->gameObject().name(), "Older");
}

}  // namespace
}  // namespace rf::test
