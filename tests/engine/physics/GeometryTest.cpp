/*
 * Checks the world-space bounds of colliders at three levels. The first tests compare single boxes
 * with worked corners, and orientedBoxBounds with a plain matrix formula, bit for bit. The next
 * read a collider's bounds, change something that affects them, and read again, to catch
 * remembered values that have gone stale. The last do the same through whole physics steps, where
 * a stale box shows up as a missing begin message. The change cases carry their change as a
 * function, so one test body serves them all.
 */
#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <functional>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Random.hpp"
#include "engine/physics/Geometry.hpp"
#include "tests/engine/physics/PhysicsScene.hpp"
#include "tests/support/CaseName.hpp"

namespace rf::test {
namespace {

// Position, euler and scale are local to a parent that has only a scale. Center and size belong to
// the collider and are given before any transform; min and max are the expected world corners.
struct BoundsCase {
  const char* name;
  Vec3 parentScale;
  Vec3 position, euler, scale;
  Vec3 center, size;
  Vec3 min, max;
};

void PrintTo(const BoundsCase& c, std::ostream* os) { *os << c.name; }

class WorldBounds : public PhysicsScene, public ::testing::WithParamInterface<BoundsCase> {};

TEST_P(WorldBounds, EnclosesTheTransformedBox) {
  const BoundsCase& c = GetParam();
  GameObject& parent = world.create("Parent");
  parent.transform().setLocalScale(c.parentScale);
  GameObject& o = world.create("Box", &parent);
  o.transform().setLocalPosition(c.position);
  o.transform().setLocalEuler(c.euler);
  o.transform().setLocalScale(c.scale);
  Collider& collider = o.add<Collider>();
  collider.center = c.center;
  collider.size = c.size;
  const Aabb b = collider.worldBounds();
  // A tolerance is needed because the turned cases go through sines and cosines, which don't give
  // exact zeros at 90 degrees.
  for (int i = 0; i < 3; ++i) {
    EXPECT_NEAR(b.min[i], c.min[i], 1e-4f) << "min axis " << i;
    EXPECT_NEAR(b.max[i], c.max[i], 1e-4f) << "max axis " << i;
  }
}

const Vec3 one(1.0f), zero(0.0f);
// Square root of 2: a square with half side 1, turned by 45 degrees, reaches cos 45 + sin 45 =
// 1.4142 along each axis.
const float r2 = 1.41421356f;

// ScaledWithCenter shows that the scale acts on the center too: 0.5 * 2 puts the middle at x 1,
// and half the width is 1, giving 0 to 2. Mirrored moves the middle to -0.5, and the corners must
// still come out as min -1 and max 0, not swapped. ScaledParent doubles the offset as well as the
// box: middle 2, half 1, so 1 to 3.
INSTANTIATE_TEST_SUITE_P(
    Cases, WorldBounds,
    ::testing::Values(BoundsCase{"Placed", one, Vec3(1, 2, 3), zero, one, zero, Vec3(2, 1, 4),
                                 Vec3(0, 1.5f, 1), Vec3(2, 2.5f, 5)},
                      BoundsCase{"QuarterTurn", one, zero, Vec3(0, 90, 0), one, zero, Vec3(2, 1, 4),
                                 Vec3(-2, -0.5f, -1), Vec3(2, 0.5f, 1)},
                      BoundsCase{"EighthTurn", one, zero, Vec3(0, 45, 0), one, zero, Vec3(2, 1, 2),
                                 Vec3(-r2, -0.5f, -r2), Vec3(r2, 0.5f, r2)},
                      BoundsCase{"ScaledWithCenter", one, zero, zero, Vec3(2, 1, 1), Vec3(0.5f, 0, 0), one,
                                 Vec3(0, -0.5f, -0.5f), Vec3(2, 0.5f, 0.5f)},
                      BoundsCase{"ScaledParent", Vec3(2.0f), Vec3(1, 0, 0), zero, one, zero, one,
                                 Vec3(1, -1, -1), Vec3(3, 1, 1)},
                      BoundsCase{"Mirrored", one, zero, zero, Vec3(-1, 1, 1), Vec3(0.5f, 0, 0), one,
                                 Vec3(-1, -0.5f, -0.5f), Vec3(0, 0.5f, 0.5f)},
                      BoundsCase{"RolledOnItsSide", one, zero, Vec3(0, 0, 90), one, zero, Vec3(4, 1, 1),
                                 Vec3(-0.5f, -2, -0.5f), Vec3(0.5f, 2, 0.5f)}),
    byName);

// The bounds are summed four lanes at a time; they must be glm's sums to the bit, since
// the contacts of every seeded race hang on them.
TEST(OrientedBoxBounds, AgreeWithTheMatrixFormulaBitForBit) {
  // The center is transformed as a point. The extent along a world axis is the sum of the matrix
  // columns' absolute values, each times the half size on that column's axis. Absolute values keep
  // the extent from going negative for mirrored matrices and negative sizes.
  auto reference = [](const Mat4& m, Vec3 center, Vec3 size) {
    const Vec4 mid = m * Vec4(center, 1.0f);
    const Vec3 half = 0.5f * glm::abs(size);
    Vec4 extent{0.0f};
    for (int col = 0; col < 3; ++col) extent += glm::abs(m[col]) * half[col];
    return Aabb{Vec3(mid - extent), Vec3(mid + extent)};
  };
  // Compares bit patterns because float equality calls 0.0 and -0.0 the same. The copy needs Vec3
  // to be three packed floats, so that min fills the first three words and max the last three.
  auto bits = [](const Aabb& b) {
    std::array<uint32_t, 6> out;
    std::memcpy(out.data(), &b.min, sizeof(Vec3));
    std::memcpy(out.data() + 3, &b.max, sizeof(Vec3));
    return out;
  };
  Random random(11);
  auto any = [&](float range) {
    return Vec3(random.rangeFloat(-range, range), random.rangeFloat(-range, range),
                random.rangeFloat(-range, range));
  };
  for (int i = 0; i < 2000; ++i) {
    // The scale is multiplied on last, so it acts on the box first, then the turn, then the move.
    Mat4 m = glm::translate(Mat4(1.0f), any(5000.0f)) * glm::mat4_cast(quatFromEuler(any(360.0f)));
    m = glm::scale(m, i % 3 == 0 ? Vec3(-1.0f, 0.0f, 2.0f) : any(3.0f));  // mirrored and flat ones too
    // The fixed size brings in negative zero, zero and a negative length. It comes with every
    // fifth case and the flat mirrored scale with every third, so every fifteenth case has both.
    const Vec3 center = any(4.0f), size = i % 5 == 0 ? Vec3(-0.0f, 0.0f, -2.0f) : any(6.0f);
    ASSERT_EQ(bits(orientedBoxBounds(m, center, size)), bits(reference(m, center, size))) << "case " << i;
  }
}

// The bounds are remembered between reads: every way the box can move or change
// after a read must show in the next one, also when something else read the
// transform's matrix in between.
struct ChangeCase {
  // min and max are the corners expected after the change. The box starts as a unit cube at the
  // origin, under a parent that is also there.
  const char* name;
  std::function<void(GameObject& parent, GameObject& box, Collider& c)> change;
  Vec3 min, max;
};

void PrintTo(const ChangeCase& c, std::ostream* os) { *os << c.name; }

class RememberedBounds : public PhysicsScene, public ::testing::WithParamInterface<ChangeCase> {};

TEST_P(RememberedBounds, FollowEveryChangeAfterARead) {
  // Each pass creates its own parent and box, so bounds remembered in the first pass can't help or
  // spoil the second.
  for (bool readBetween : {false, true}) {
    GameObject& p = world.create("Parent");
    GameObject& b = world.create("Box", &p);
    Collider& c = b.add<Collider>();
    (void)c.worldBounds();
    GetParam().change(p, b, c);
    // Reading a matrix may bring the transform up to date and so use up its own sign of change.
    // The collider must notice the change even then.
    if (readBetween) (void)b.transform().worldMatrix(), (void)p.transform().worldMatrix();
    const Aabb now = c.worldBounds();
    for (int i = 0; i < 3; ++i) {
      EXPECT_NEAR(now.min[i], GetParam().min[i], 1e-5f)
          << "min axis " << i << " read between " << readBetween;
      EXPECT_NEAR(now.max[i], GetParam().max[i], 1e-5f)
          << "max axis " << i << " read between " << readBetween;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, RememberedBounds,
                         ::testing::Values(ChangeCase{"Unchanged", [](GameObject&, GameObject&, Collider&) {},
                                                      Vec3(-0.5f), Vec3(0.5f)},
                                           ChangeCase{"BoxMoved",
                                                      [](GameObject&, GameObject& b, Collider&) {
                                                        b.transform().setPosition({1, 0, 0});
                                                      },
                                                      Vec3(0.5f, -0.5f, -0.5f), Vec3(1.5f, 0.5f, 0.5f)},
                                           ChangeCase{"ParentMoved",
                                                      [](GameObject& p, GameObject&, Collider&) {
                                                        p.transform().translate({0, 0, 2});
                                                      },
                                                      Vec3(-0.5f, -0.5f, 1.5f), Vec3(0.5f, 0.5f, 2.5f)},
                                           ChangeCase{"ParentTurned",
                                                      [](GameObject& p, GameObject& b, Collider&) {
                                                        // Moves the box and reads its matrix at once, so
                                                        // that the parent's turn is the one change still to
                                                        // be picked up through the transforms.
                                                        b.transform().setLocalPosition({0, 0, 1});
                                                        (void)b.transform().worldMatrix();
                                                        // A quarter turn about y carries the box from z 1 to
                                                        // x 1, hence 0.5 to 1.5 along x.
                                                        p.transform().setLocalEuler({0, 90, 0});
                                                      },
                                                      Vec3(0.5f, -0.5f, -0.5f), Vec3(1.5f, 0.5f, 0.5f)},
                                           ChangeCase{"ParentScaled",
                                                      [](GameObject& p, GameObject&, Collider&) {
                                                        // Half the box's side is 0.5, and the parent's scale
                                                        // doubles it to 1 in each direction.
                                                        p.transform().setLocalScale(Vec3(2.0f));
                                                      },
                                                      Vec3(-1.0f), Vec3(1.0f)},
                                           ChangeCase{"Reparented",
                                                      [](GameObject&, GameObject& b, Collider&) {
                                                        GameObject& other = b.world().create("Other");
                                                        other.transform().setLocalPosition({0, 3, 0});
                                                        // With false the box keeps its local place, the
                                                        // origin, and so ends up at y 3 with its new parent.
                                                        b.setParent(&other, false);
                                                      },
                                                      Vec3(-0.5f, 2.5f, -0.5f), Vec3(0.5f, 3.5f, 0.5f)},
                                           ChangeCase{"VolumeResized",
                                                      [](GameObject&, GameObject&, Collider& c) {
                                                        // Written straight to the field with no call to
                                                        // announce it, so the next read has to find the new
                                                        // size by itself. The same holds for the center in
                                                        // the next case.
                                                        c.size = {2, 1, 1};
                                                      },
                                                      Vec3(-1.0f, -0.5f, -0.5f), Vec3(1.0f, 0.5f, 0.5f)},
                                           ChangeCase{"VolumeRecentred",
                                                      [](GameObject&, GameObject&, Collider& c) {
                                                        c.center = {0, 0, -1};
                                                      },
                                                      Vec3(-0.5f, -0.5f, -1.5f), Vec3(0.5f, 0.5f, -0.5f)}),
                         byName);

// A physics step keeps bounds of its own between steps: whatever changes a standing
// box's place or volume must show in the next step, as must a collider that takes the
// place of one that went. The box starts 3 units beside a moving trigger, out of reach.
struct StepChangeCase {
  const char* name;
  // Changes the scene so that a box touches the mover; says which box.
  std::function<std::string(World& world, GameObject& parent, GameObject& box)> change;
};

void PrintTo(const StepChangeCase& c, std::ostream* os) { *os << c.name; }

class StepBounds : public PhysicsScene, public ::testing::WithParamInterface<StepChangeCase> {};

TEST_P(StepBounds, FollowEveryChangeBetweenSteps) {
  movingBox("Mover", zero, true);
  GameObject& parent = world.create("Parent");
  GameObject& standing = box("Box", Vec3(3, 0, 0), false, &parent);
  // This step does more than check that nothing touches: it lets physics take in the box at x 3
  // before the change, so that there is something old to fall back on wrongly.
  EXPECT_EQ(step(), Log{});
  const std::string touching = GetParam().change(world, parent, standing);
  const Log after = step();
  // Looks for the mover's entry anywhere in the log, since the other side may or may not have a
  // recorder: Box can log a begin of its own, while Newcomer is given nothing but a collider.
  EXPECT_NE(std::find(after.begin(), after.end(), "Mover.begin(" + touching + ")"), after.end())
      << ::testing::PrintToString(after);
}

INSTANTIATE_TEST_SUITE_P(Cases, StepBounds,
                         ::testing::Values(StepChangeCase{"VolumeResized",
                                                          [](World&, GameObject&, GameObject& b) {
                                                            // Width 6 around x 3 reaches from 0 to 6, which
                                                            // overlaps the mover's -0.5 to 0.5.
                                                            b.get<Collider>()->size = {6, 1, 1};
                                                            return std::string("Box");
                                                          }},
                                           StepChangeCase{"VolumeRecentred",
                                                          [](World&, GameObject&, GameObject& b) {
                                                            // The object stays at x 3; only its volume moves,
                                                            // back to the origin and right over the mover.
                                                            b.get<Collider>()->center = {-3, 0, 0};
                                                            return std::string("Box");
                                                          }},
                                           StepChangeCase{"ParentMoved",
                                                          [](World&, GameObject& p, GameObject&) {
                                                            p.transform().translate({-3, 0, 0});
                                                            return std::string("Box");
                                                          }},
                                           StepChangeCase{"Reparented",
                                                          [](World& w, GameObject&, GameObject& b) {
                                                            GameObject& other = w.create("Other");
                                                            other.transform().setLocalPosition({-3, 0, 0});
                                                            // The local offset of 3 is kept and added to the new
                                                            // parent's -3, which puts the box at the origin.
                                                            b.setParent(&other, false);
                                                            return std::string("Box");
                                                          }},
                                           StepChangeCase{
                                               "ReplacedByAnotherCollider",
                                               [](World& w, GameObject&, GameObject& b) {
                                                 w.destroy(b);
                                                 w.frame(0.0f);  // gone, its place free for the next one
                                                 // Stands at the origin with the collider's default
                                                 // volume, where it overlaps the mover. If physics
                                                 // still used the bounds of the box that went, at x
                                                 // 3, no contact would begin.
                                                 w.create("Newcomer").add<Collider>();
                                                 return std::string("Newcomer");
                                               }}),
                         byName);

}  // namespace
}  // namespace rf::test
