/*
 * Checks when skid marks are laid, how they look and how long they last. The fixture hangs a wheel
 * point under the car and gives it to a CreateSkidMark; brakeAt then sets speed and brake directly
 * on the driving controller and steps the world. New marks are noticed by watching the marker's
 * tempskid change, and since brakeAt releases the brake at the end, a test can follow the last
 * mark without new ones being laid.
 */
#include <vector>

#include "content/pickups/Pickups.hpp"
#include "engine/scene/RenderModel.hpp"
#include "game/player/CreateSkidMark.hpp"
#include "tests/game/pickups/CarFixture.hpp"
#include "tests/support/CaseName.hpp"

namespace rf::test {
namespace {

class SkidMarkTest : public CarFixture {
 protected:
  SkidMarkTest() {
    world.build([&] {
      wheel = &world.create("RearWheelMark", car);
      wheel->transform().setLocalPosition(Vec3(0.8f, 0.03f, -1.3f));
      marker = &car->add<CreateSkidMark>();
      marker->skidMark = makeSkidMark;
      marker->itsPosition = &wheel->transform();
    });
  }
  // Game times at which marks were laid while braking at `speed` for `seconds`.
  std::vector<double> brakeAt(float speed, float seconds, float dt) {
    move->currentSpeed = speed;
    move->isBrake = true;
    std::vector<double> laid;
    // Starts empty, so a mark still held from an earlier call would count as laid in the first
    // frame. Tests that use the returned times call this with no earlier mark.
    GameObject* last = nullptr;
    // The added half rounds to the nearest whole frame, so 0.3 s at 1/60 s gives 18 frames even if
    // the division falls just short.
    const int n = static_cast<int>(seconds / dt + 0.5f);
    for (int i = 0; i < n; ++i) {
      frame(dt);
      if (marker->tempskid.get() != last) {
        last = marker->tempskid.get();
        laid.push_back(world.time().gameTime);
      }
    }
    move->isBrake = false;
    return laid;
  }
  static float alphaOf(const GameObject& mark) { return mark.get<MeshRenderer>()->material.color.a; }

  GameObject* wheel = nullptr;
  CreateSkidMark* marker = nullptr;
};

struct IntervalCase {
  const char* name;
  float speed;
  // Falls in steps with speed: 0.06 below 8, 0.001 from 8 to just below 20, and 0 from 20 on. The
  // cases on either side of 8 and 20 pin those limits.
  float interval;  // seconds between marks
  float dt;        // frames short enough to tell the interval from one mark a frame
};

void PrintTo(const IntervalCase& c, std::ostream* os) { *os << c.name; }

class SkidInterval : public SkidMarkTest, public ::testing::WithParamInterface<IntervalCase> {};

TEST_P(SkidInterval, MarksComeFasterWithSpeed) {
  const IntervalCase& c = GetParam();
  const std::vector<double> laid = brakeAt(c.speed, 0.3f, c.dt);
  ASSERT_GE(laid.size(), 3u);
  EXPECT_FLOAT_EQ(marker->rateDifference, c.interval);
  for (size_t i = 2; i < laid.size(); ++i) {  // the first gap still uses the start interval
    const double gap = laid[i] - laid[i - 1];
    // Marks can only fall on frames, so a gap is the interval rounded up to a whole frame. For
    // Crawl that is four frames of 1/60 s, about 0.067 s for an interval of 0.06 s.
    EXPECT_GE(gap, c.interval - 1e-6) << "mark " << i;
    EXPECT_LT(gap, c.interval + c.dt + 1e-6) << "mark " << i << ": the first frame past the interval";
  }
}

INSTANTIATE_TEST_SUITE_P(Speeds, SkidInterval,
                         ::testing::Values(IntervalCase{"Crawl", 5.0f, 0.06f, 1.0f / 60},
                                           IntervalCase{"JustBelowEight", 7.99f, 0.06f, 1.0f / 60},
                                           IntervalCase{"Eight", 8.0f, 0.001f, 0.0004f},
                                           IntervalCase{"JustBelowTwenty", 19.99f, 0.001f, 0.0004f},
                                           IntervalCase{"Twenty", 20.0f, 0.0f, 0.0004f},
                                           IntervalCase{"Fast", 30.0f, 0.0f, 1.0f / 60}),
                         byName);

TEST_F(SkidMarkTest, FastMarksComeEveryFrameAfterTheStartInterval) {
  const std::vector<double> laid = brakeAt(30.0f, 0.5f, 1.0f / 60);
  // The first frame lays a mark, the second comes only 0.017 s later and is too early, and the
  // third to the thirtieth lay one each: 1 + 28 = 29.
  EXPECT_EQ(laid.size(), 29u) << "30 frames; the 0.02 s start interval skips the second";
}

TEST_F(SkidMarkTest, MarksLieFlatUnderTheWheelAndAreFaintBelowSix) {
  struct Case {
    float speed;
    float alpha;
  };
  for (const Case& c : {Case{5.0f, 0.01f}, Case{6.0f, 0.55f}, Case{25.0f, 0.55f}}) {
    // One frame only, so the mark is checked just as it was laid, before the wheel moves on or the
    // fade sets in.
    brakeAt(c.speed, 0.02f, 0.02f);
    GameObject* mark = marker->tempskid.get();
    ASSERT_NE(mark, nullptr);
    EXPECT_TRUE(mark->activeSelf());
    EXPECT_FLOAT_EQ(alphaOf(*mark), c.alpha) << "speed " << c.speed;
    const Vec3 at = mark->transform().position();
    const Vec3 expected = wheel->transform().position();
    EXPECT_NEAR(glm::distance(at, expected), 0.0f, 1e-4f);
    const Vec3 e = mark->transform().euler();
    EXPECT_NEAR(e.x, 90.0f, 1e-3f);
    EXPECT_NEAR(e.y, 0.0f, 1e-3f);
    EXPECT_NEAR(e.z, 0.0f, 1e-3f);
    // Time passes with the brake released, so that the next case lays a mark of its own instead of
    // finding this one.
    frames(10);
  }
}

TEST_F(SkidMarkTest, NoMarksWithoutTheBrakeOrWhileTheCarCannotBeDriven) {
  move->currentSpeed = 30.0f;
  frames(20);
  EXPECT_EQ(countNamed(world, "SkidMark"), 0);
  // Speed and brake are still set by brakeAt; the disabled controller alone must keep marks from
  // being laid.
  move->setEnabled(false);
  EXPECT_TRUE(brakeAt(30.0f, 0.4f, 0.02f).empty());
}

TEST_F(SkidMarkTest, AMarkFadesOverItsTwoSecondsAndStandsStillWhilePaused) {
  brakeAt(10.0f, 0.05f, 0.05f);
  ObjRef mark(marker->tempskid.get());
  ASSERT_TRUE(mark);
  frame(0.05f);  // its first frame: full strength
  EXPECT_NEAR(alphaOf(*mark), 0.55f, 1e-4f);
  // Twenty frames of 0.05 s are 1 s, half of the mark's life, so half of its strength is left.
  frames(20, 0.05f);
  EXPECT_NEAR(alphaOf(*mark), 0.55f * 0.5f, 1e-3f);

  world.setTimeScale(0.0f);
  // Five seconds of real time, more than the whole life, so a fade that ignored the time scale
  // would have removed the mark.
  frames(100, 0.05f);
  ASSERT_TRUE(mark);
  EXPECT_NEAR(alphaOf(*mark), 0.55f * 0.5f, 1e-3f);
  world.setTimeScale(1.0f);

  frames(18, 0.05f);  // 1.9 s of its life
  ASSERT_TRUE(mark);
  EXPECT_LT(alphaOf(*mark), 0.05f);
  // Brings the life to 2.1 s of game time, just past its end.
  frames(4, 0.05f);
  EXPECT_FALSE(mark);
}

}  // namespace
}  // namespace rf::test
