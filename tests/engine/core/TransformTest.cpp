// Transforms (parent chains, reparenting, child order) and the Euler convention.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <sstream>
#include <utility>

#include "engine/core/World.hpp"
#include "tests/support/CaseName.hpp"

namespace glm {
// Euler angles as the failure output shows them.
inline void PrintTo(const vec3& v, std::ostream* os) {
  *os << "(" << v.x << ", " << v.y << ", " << v.z << ")";
}
}  // namespace glm

namespace rf {
namespace {

// Gives test names and failure output the same text for a set of angles.
std::string eulerText(Vec3 v) {
  std::ostringstream text;
  glm::PrintTo(v, &text);
  return text.str();
}

// Compares by component with an absolute tolerance, so it does not suit angles that may wrap from
// 360 to 0.
void expectNear(Vec3 a, Vec3 b, float eps = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}

// Same rotation within `degrees` (q and -q are the same turn).
void expectSameRotation(const Quat& a, const Quat& b, double degrees = 0.01) {
  // The dot product of two unit quaternions is the cosine of half the angle between them. abs()
  // makes q and -q equal, and min() keeps rounding above 1 from turning acos into NaN. Doubles are
  // needed because acos is steep near 1: a float error of 6e-8 there already reads as about 0.04
  // degrees, more than the default limit.
  const double dot =
      std::min(1.0, std::abs(glm::dot(glm::normalize(glm::dquat(a)), glm::normalize(glm::dquat(b)))));
  EXPECT_LT(glm::degrees(2.0 * std::acos(dot)), degrees);
}

// `euler` holds pitch, yaw and roll in degrees as x, y and z; `forward` is the unit vector that +z
// should turn into.
struct DirectionCase {
  const char* name;
  Vec3 euler;
  Vec3 forward;
};

void PrintTo(const DirectionCase& c, std::ostream* os) { *os << c.name; }

class EulerDirection : public ::testing::TestWithParam<DirectionCase> {};

TEST_P(EulerDirection, TurnsForwardTheConventionalWay) {
  const DirectionCase& c = GetParam();
  World world;
  GameObject& o = world.create("o");
  o.transform().setEuler(c.euler);
  expectNear(o.transform().forward(), c.forward);
}

// A pitch of 10 degrees takes forward from (0, 0, 1) to about (0, -0.174, 0.985).
const float kS10 = std::sin(glm::radians(10.0f)), kC10 = std::cos(glm::radians(10.0f));

// The last case fixes the order of the turns: pitch tips +z down first, then yaw swings the result
// towards +x. The other way round, yaw would put forward on the x axis, where a pitch about x
// leaves it at (1, 0, 0).
INSTANTIATE_TEST_SUITE_P(Core, EulerDirection,
                         ::testing::Values(DirectionCase{"Identity", {0, 0, 0}, {0, 0, 1}},
                                           DirectionCase{"YawRightTurnsToPlusX", {0, 90, 0}, {1, 0, 0}},
                                           DirectionCase{"FacingBack", {0, 180, 0}, {0, 0, -1}},
                                           DirectionCase{"PitchUpTipsNoseDown", {10, 0, 0}, {0, -kS10, kC10}},
                                           DirectionCase{"RollKeepsForward", {0, 0, 35}, {0, 0, 1}},
                                           DirectionCase{"PitchThenYaw", {10, 90, 0}, {kC10, -kS10, 0}}),
                         test::byName);

// Angles in degrees: what goes in, and the equivalent set expected back.
struct ReadBackCase {
  Vec3 in;
  Vec3 out;
};

void PrintTo(const ReadBackCase& c, std::ostream* os) {
  *os << eulerText(c.in) << " reads " << eulerText(c.out);
}

class EulerReadBack : public ::testing::TestWithParam<ReadBackCase> {};

TEST_P(EulerReadBack, LiesInZeroTo360) {
  const ReadBackCase& c = GetParam();
  const Vec3 e = eulerFromQuat(quatFromEuler(c.in));
  // The range is checked on the raw value and closeness around the circle. A yaw of 720 may thus
  // read 0 or just under 360, but neither 360 nor a small negative number.
  for (int i = 0; i < 3; ++i) {
    EXPECT_GE(e[i], 0.0f) << i;
    EXPECT_LT(e[i], 360.0f) << i;
    EXPECT_NEAR(deltaAngle(e[i], c.out[i]), 0.0f, 1e-3f) << i << ": " << e[i];
  }
  expectSameRotation(quatFromEuler(e), quatFromEuler(c.in));
}

INSTANTIATE_TEST_SUITE_P(
    Core, EulerReadBack,
    ::testing::Values(ReadBackCase{{0, 180, 0}, {0, 180, 0}}, ReadBackCase{{0, -180, 0}, {0, 180, 0}},
                      ReadBackCase{{0, -90, 0}, {0, 270, 0}}, ReadBackCase{{-10, 0, 0}, {350, 0, 0}},
                      ReadBackCase{{0, 0, -30}, {0, 0, 330}}, ReadBackCase{{20, 30, 40}, {20, 30, 40}},
                      ReadBackCase{{0, 720, 0}, {0, 0, 0}}, ReadBackCase{{0, 359.9f, 0}, {0, 359.9f, 0}}),
    test::namedBy([](const ReadBackCase& c) { return eulerText(c.in); }));

// A reading of 179.99998 would pass the tolerance of the cases above but fails here, because the
// bound is exact from below.
TEST(EulerReadBack, FacingBackReadsExactly180) {
  // Game code compares a car's yaw with 180 to tell oncoming traffic apart.
  EXPECT_GE(eulerFromQuat(quatFromEuler({0, 180, 0})).y, 180.0f);
  EXPECT_GE(eulerFromQuat(quatFromEuler({0, -180, 0})).y, 180.0f);
}

class EulerRoundTrip : public ::testing::TestWithParam<Vec3> {};

// Compares rotations and not angles, since different angles can describe one turn: (180, 0, 0) is
// the same as (0, 180, 180).
TEST_P(EulerRoundTrip, GivesTheSameRotation) {
  const Quat q = quatFromEuler(GetParam());
  expectSameRotation(quatFromEuler(eulerFromQuat(q)), q);
}

// Gimbal cases (pitch at or near ±90) read back other angles for the same turn.
INSTANTIATE_TEST_SUITE_P(Core, EulerRoundTrip,
                         ::testing::Values(Vec3(0, 0, 0), Vec3(45, 45, 45), Vec3(-60, 200, 10),
                                           Vec3(89, 30, 20), Vec3(90, 30, 0), Vec3(90, 30, 20),
                                           Vec3(-90, 30, 20), Vec3(89.8f, 30, 20), Vec3(89.9f, 30, 20),
                                           Vec3(89.98f, 30, 20), Vec3(-89.95f, 120, -40),
                                           Vec3(89.999f, 60, 60), Vec3(270, 10, 5), Vec3(180, 0, 0),
                                           Vec3(0, 0, 180), Vec3(179, 181, 359)),
                         test::namedBy(eulerText));

// `world` must stay declared first: members are initialised in declaration order, and both objects
// are created from it. `child` likewise needs `parent`.
class Transforms : public ::testing::Test {
 protected:
  World world;
  GameObject& parent = world.create("parent");
  GameObject& child = world.create("child", &parent);
};

// Turns are remembered from one transform to the next (wheels turn alike): each transform
// must still end up exactly where its own rotation and its own turn take it.
TEST_F(Transforms, TurnsAlikeAndUnlikeEachEndWhereTheirOwnTurnTakesThem) {
  GameObject& other = world.create("other");
  other.transform().setLocalEuler({0, 30, 0});
  // Two turns about different axes, so a remembered result used for the wrong turn gives a visibly
  // different rotation.
  const Quat wheel = quatFromEuler({6, 0, 0}), other_turn = quatFromEuler({0, 0, 4});
  Quat expectParent = parent.transform().localRotation(), expectOther = other.transform().localRotation();
  // Compares bytes, because a tolerance would hide a remembered result that is off by a rounding
  // step. It even tells 0.0 from -0.0.
  auto expectBits = [](const Quat& got, const Quat& want) {
    EXPECT_EQ(std::memcmp(&got, &want, sizeof got), 0);
  };
  // The same turn from different rotations, a different turn from the same one, then alike twice.
  const std::pair<GameObject*, const Quat*> turns[] = {{&parent, &wheel},     {&other, &wheel},
                                                       {&other, &other_turn}, {&parent, &other_turn},
                                                       {&parent, &wheel},     {&parent, &wheel}};
  for (const auto& [object, turn] : turns) {
    // A reference, so each object's expected rotation builds up over its own turns.
    Quat& expect = object == &parent ? expectParent : expectOther;
    // The turn multiplies on the right, which applies it in the object's own axes. For equal bits
    // this has to round just as rotate() does, so reordering the product or dropping the normalize
    // would break the match.
    expect = glm::normalize(expect * *turn);
    object->transform().rotate(*turn);
    expectBits(object->transform().localRotation(), expect);
  }
}

TEST_F(Transforms, WorldPoseFollowsParentRotationAndScale) {
  parent.transform().setPosition({10, 0, 0});
  parent.transform().setEuler({0, 90, 0});
  parent.transform().setLocalScale(Vec3(2.0f));
  child.transform().setLocalPosition({0, 1, 1});
  child.transform().setLocalEuler({0, 90, 0});
  // The local point (0, 1, 1) is scaled to (0, 2, 2), turned by the parent's yaw of 90 to (2, 2,
  // 0), then moved by 10 along x.
  expectNear(child.transform().position(), {12, 2, 0});
  // The two yaws of 90 add up to 180, so forward points to -z.
  expectNear(child.transform().forward(), {0, 0, -1});
  const Vec3 e = child.transform().euler();
  // Pitch and roll may read just under 360 instead of 0, so they are compared around the circle.
  // Yaw is far from the wrap and can be compared directly.
  EXPECT_NEAR(deltaAngle(e.x, 0), 0, 1e-3);
  EXPECT_NEAR(e.y, 180, 1e-3);
  EXPECT_NEAR(deltaAngle(e.z, 0), 0, 1e-3);
  expectNear(child.transform().lossyScale(), Vec3(2.0f));
  expectNear(child.transform().inverseTransformPoint(child.transform().transformPoint({1, 2, 3})), {1, 2, 3});

  // The world setters have to undo the parent's pose. Here the local position becomes (-3, 2.5,
  // -3): taking off the offset gives (-6, 5, 6), turning back gives (-6, 5, -6), and the scale
  // halves it.
  child.transform().setPosition({4, 5, 6});
  expectNear(child.transform().position(), {4, 5, 6});
  // Under the parent's yaw of 90 this takes a local yaw of -80.
  child.transform().setRotation(quatFromEuler({0, 10, 0}));
  expectSameRotation(child.transform().rotation(), quatFromEuler({0, 10, 0}));
}

TEST_F(Transforms, SetParentKeepsTheWorldPoseUnlessAskedNotTo) {
  parent.transform().setPosition({3, 0, 7});
  parent.transform().setEuler({0, 45, 0});
  parent.transform().setLocalScale({2, 2, 2});
  GameObject& loose = world.create("loose");
  loose.transform().setPosition({1, 2, 3});
  loose.transform().setEuler({0, 30, 0});
  loose.setParent(&parent);
  expectNear(loose.transform().position(), {1, 2, 3});
  expectSameRotation(loose.transform().rotation(), quatFromEuler({0, 30, 0}));
  // The parent doubles everything below it, so keeping a world scale of 1 means that the local
  // scale has become 0.5.
  expectNear(loose.transform().lossyScale(), Vec3(1.0f));

  loose.setParent(nullptr);
  expectNear(loose.transform().position(), {1, 2, 3});
  // With false the local values stay and the world pose changes: (1, 2, 3) under this parent lands
  // at about (8.66, 4, 9.83).
  loose.setParent(&parent, false);
  expectNear(loose.transform().localPosition(), {1, 2, 3});
  EXPECT_NE(loose.transform().position(), Vec3(1, 2, 3));
}

TEST_F(Transforms, ChildrenKeepTheirOrderAndCyclesAreRefused) {
  GameObject& second = world.create("second", &parent);
  GameObject& third = world.create("third", &parent);
  EXPECT_EQ(parent.child(0), &child);
  EXPECT_EQ(parent.child(2), &third);
  // An index past the last child gives null instead of failing.
  EXPECT_EQ(parent.child(3), nullptr);
  EXPECT_EQ(parent.findChild("second"), &second);
  second.setParent(nullptr);
  // Taking out the middle child closes the gap: "third" moves from index 2 to 1 and keeps its
  // place after "child".
  EXPECT_EQ(parent.child(1), &third);
  EXPECT_EQ(parent.childCount(), 2u);

  parent.setParent(&child);  // would make a loop
  EXPECT_EQ(parent.parent(), nullptr);
  // An object under itself is the shortest loop. The refused call must leave the present parent in
  // place, not detach the object.
  child.setParent(&child);
  EXPECT_EQ(child.parent(), &parent);
  EXPECT_EQ(&third.transform().root()->gameObject(), &parent);
}

// The root keeps a counter for its whole tree. Position, scale, activation, components and
// membership below the root move it; turning a descendant, or moving and turning the root itself,
// does not.
TEST_F(Transforms, ATreesEditCountMovesWhenItsExtentMayChangeOnly) {
  GameObject& grandchild = world.create("grandchild", &child);
  GameObject& other = world.create("other");
  struct Case {
    const char* what;
    std::function<void()> change;
    bool counted;
  };
  // The cases run in this order on the same objects and build on each other: "other" is brought
  // in, taken out again, and has to be outside by the time the last case scales it.
  const Case cases[] = {
      {"a child moved",
       [&] {
         child.transform().setLocalPosition({1, 0, 0});
       },
       true},
      {"a grandchild scaled",
       [&] {
         grandchild.transform().setLocalScale({2, 2, 2});
       },
       true},
      {"a grandchild placed in the world",
       [&] {
         grandchild.transform().setPosition({5, 0, 0});
       },
       true},
      {"a child hidden", [&] { child.setActive(false); }, true},
      {"and shown", [&] { child.setActive(true); }, true},
      {"a grandchild given a component", [&] { grandchild.add<Component>(); }, true},
      {"an object brought in", [&] { other.setParent(&grandchild, false); }, true},
      {"and taken out", [&] { other.setParent(nullptr); }, true},
      {"told by hand", [&] { grandchild.transform().treeChanged(); }, true},
      {"a child turned",
       [&] {
         child.transform().setLocalEuler({0, 40, 0});
       },
       false},
      {"a grandchild turned in the world",
       [&] {
         grandchild.transform().setRotation(quatFromEuler({10, 0, 0}));
       },
       false},
      {"the root moved and turned",
       [&] {
         parent.transform().setPosition({0, 0, 9});
         parent.transform().rotate(Vec3(0, 5, 0));
       },
       false},
      {"another tree changed",
       [&] {
         other.transform().setLocalScale({3, 3, 3});
       },
       false},
  };
  for (const Case& c : cases) {
    // Read afresh for each case. The check asks whether the count moved and not by how much, so
    // one change may count more than once.
    const uint64_t before = parent.transform().treeEdits();
    c.change();
    EXPECT_EQ(parent.transform().treeEdits() != before, c.counted) << c.what;
    EXPECT_EQ(child.transform().treeEdits(), 0u) << c.what << ": only the root keeps the count";
  }
}

}  // namespace
}  // namespace rf
