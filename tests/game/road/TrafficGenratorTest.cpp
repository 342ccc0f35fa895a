// The traffic spawner: direction by level parity, spawn steps by distance,
// the cap and where the cars appear.
#include <cmath>
#include <set>

#include "engine/core/Check.hpp"
#include "game/frontend/Mainmenu.hpp"
#include "tests/game/road/TrafficFixture.hpp"
#include "tests/support/CaseName.hpp"

namespace rf::test {
namespace {

class TrafficGenratorTest : public TrafficFixture {};

// A level number and the traffic it must give: odd is one way, even is two way.
struct Parity {
  int level;
  bool oneWay;
};
void PrintTo(const Parity& p, std::ostream* os) {
  *os << "level " << p.level << (p.oneWay ? ", one way" : ", two way");
}
class TrafficDirection : public TrafficFixture, public ::testing::WithParamInterface<Parity> {};

TEST_P(TrafficDirection, FollowsTheParityOfTheLevel) {
  // Set before spawner(), whose step lets the spawner start and choose its direction.
  Mainmenu::lvlnumber = GetParam().level;
  spawner();
  EXPECT_EQ(t->isOneWayTraffic, GetParam().oneWay);
  EXPECT_EQ(t->isTwoWayTraffic, !GetParam().oneWay);
}

// Zero counts as even. -3 must be one way although -3 % 2 is -1 in C++, so comparing the remainder
// with 1 would fail that case.
INSTANTIATE_TEST_SUITE_P(Levels, TrafficDirection,
                         ::testing::Values(Parity{1, true}, Parity{2, false}, Parity{0, false},
                                           Parity{29, true}, Parity{30, false}, Parity{-3, true}),
                         namedBy([](const Parity& p) { return caseName("Level", p.level); }));

TEST_F(TrafficGenratorTest, OneWayStepPutsOneCarGoingThePlayersWay150Ahead) {
  Mainmenu::lvlnumber = 1;
  // The spawner starts with the player here, so its first step falls due only when z goes above
  // 100.
  placePlayer(100);
  spawner(10, 50);
  step();
  EXPECT_TRUE(liveCars().empty()) << "the player has not passed its start z yet";
  placePlayer(100.5f);
  step();
  ASSERT_EQ(liveCars().size(), 1u);
  const Transform& c = liveCars()[0]->transform();
  // 100.5 + 150: the distance is measured from where the player is now, not from the z at which
  // the step fell due.
  EXPECT_FLOAT_EQ(c.position().z, 250.5f);
  EXPECT_NEAR(c.euler().y, 0.0f, 1e-4);
  const float x = c.position().x;
  EXPECT_TRUE(x == -5 || x == 0 || x == 5 || x == 10) << x;
}

TEST_F(TrafficGenratorTest, TwoWayStepPutsAnOncomingCarOnTheLeftAndOneGoingOurWayOnTheRight) {
  Mainmenu::lvlnumber = 2;
  spawner(10, 50);
  for (int stepNo = 0; stepNo < 4; ++stepNo) {  // before the first cars fall behind
    // At 1, 51, 101 and 151 the player has just passed the next multiple of 50, so exactly one
    // step falls due in each round.
    const float z = 50.0f * stepNo + 1.0f;
    placePlayer(z);
    const size_t before = liveCars().size();
    step();
    const std::vector<Car_Traffic_Script*> cars = liveCars();
    ASSERT_EQ(cars.size(), before + 2);
    // New cars come at the end of the list, the oncoming one first, so the old count is the index
    // of the first new car.
    const Car_Traffic_Script& oncoming = *cars[before];
    const Car_Traffic_Script& sameWay = *cars[before + 1];
    EXPECT_FLOAT_EQ(oncoming.transform().position().z, z + 150);
    EXPECT_NEAR(oncoming.transform().euler().y, 180.0f, 1e-3);
    EXPECT_LE(oncoming.transform().position().x, 0.0f);
    EXPECT_FLOAT_EQ(oncoming.speed, 56.0f) << "the spawner slows oncoming cars by 4";
    EXPECT_FLOAT_EQ(sameWay.transform().position().z, z + 180);
    EXPECT_NEAR(sameWay.transform().euler().y, 0.0f, 1e-4);
    EXPECT_GE(sameWay.transform().position().x, 5.0f);
    EXPECT_FLOAT_EQ(sameWay.speed, 60.0f);
  }
}

TEST_F(TrafficGenratorTest, TheCapStopsSpawningAndSkippedStepsAreNotCaughtUp) {
  Mainmenu::lvlnumber = 1;
  spawner(2, 10);
  // One spawn step per frame: the player stays just behind the next step's z.
  for (int k = 1; k <= 8; ++k) {
    // At 9.5, 19.5 and so on up to 79.5 the steps at 0, 10 and up to 70 fall due one by one. The
    // first two fill the cap and the other six are blocked but still used up.
    placePlayer(10.0f * k - 0.5f);
    step();
  }
  EXPECT_EQ(liveCars().size(), 2u);
  EXPECT_EQ(t->carLimitForTraffic, 2);
  gm->isGameComplete = true;  // clears the road
  step();
  gm->isGameComplete = false;
  EXPECT_EQ(t->carLimitForTraffic, 0);
  step(30);
  EXPECT_TRUE(liveCars().empty()) << "the six blocked steps are gone, not waiting";
  // The next step is due at 80, which the player at 79.5 had not reached during the 30 frames of
  // waiting.
  placePlayer(89.5f);
  step();
  EXPECT_EQ(liveCars().size(), 1u);
}

TEST_F(TrafficGenratorTest, TwoWayStepOneBelowTheCapMakesTwoCars) {
  Mainmenu::lvlnumber = 2;
  spawner(3, 50);
  placePlayer(1);
  // Two frames are needed: one places the cars, and on the next they count themselves in.
  step(2);
  ASSERT_EQ(t->carLimitForTraffic, 2);
  // The count of 2 is below the cap of 3, and it does not change between the two checks, so both
  // cars are made and the total goes one over. The step at 101 then finds 4 and makes none.
  placePlayer(51);
  step(2);
  EXPECT_EQ(t->carLimitForTraffic, 4) << "both checks of one step see the count before the new cars start";
  placePlayer(101);
  step(2);
  EXPECT_EQ(t->carLimitForTraffic, 4);
}

TEST_F(TrafficGenratorTest, AtMostOneStepPerFrameHoweverFarThePlayerMoved) {
  Mainmenu::lvlnumber = 1;
  spawner(100, 10);
  // Ten steps, at 0 to 90, are due at once, yet each frame serves just one of them.
  placePlayer(95);
  step();
  EXPECT_EQ(liveCars().size(), 1u);
  step(3);
  EXPECT_EQ(liveCars().size(), 4u) << "one step a frame until the rate catches up with the player";
}

TEST_F(TrafficGenratorTest, ZeroRateSpawnsEveryFrameUntilTheCap) {
  Mainmenu::lvlnumber = 1;
  // With a rate of 0 the next step never moves on from the start z, so a player barely past it has
  // a step due in every frame and only the cap ends the spawning.
  spawner(5, 0);
  placePlayer(0.1f);
  step(10);
  EXPECT_EQ(liveCars().size(), 5u);
}

// A fast player at the traffic cap, spawning every few frames, with lane
// changes going on: no car ever sits inside another, near the start or far down
// the road, where a float's step is coarse.
struct SpawnCase {
  int level;
  float startZ;
};
void PrintTo(const SpawnCase& c, std::ostream* os) { *os << "level " << c.level << " from z " << c.startZ; }
class SpawnOverlap : public TrafficFixture, public ::testing::WithParamInterface<SpawnCase> {};

TEST_P(SpawnOverlap, NoTwoLiveBodiesEverOverlap) {
  Mainmenu::lvlnumber = GetParam().level;
  placePlayer(GetParam().startZ);
  spawner(14, 6);
  std::set<const Car_Traffic_Script*> known;  // last frame's cars: a destroyed car is never among them
  int spawns = 0, moved = 0;
  for (int frame = 0; frame < 4000; ++frame) {
    // 1.5 a frame is 90 units a second against 60 for a car. With a rate of 6 a step falls due
    // about every fourth frame, and cars left behind make room under the cap.
    placePlayer(GetParam().startZ + 1.5f * frame +
                1.0f);  // far faster than traffic, so the road keeps turning over
    step();
    const std::vector<Car_Traffic_Script*> cars = liveCars();
    for (const Car_Traffic_Script* c : cars)
      if (!known.contains(c)) {
        ++spawns;
        const float ahead = c->transform().position().z - player->transform().position().z;
        // On two-way roads the car going the player's way belongs 180 ahead, all others 150. A new
        // car found more than half a unit beyond its distance was moved on to find a clear place.
        const bool twoWaySameWay = GetParam().level % 2 == 0 && c->transform().euler().y < 90;
        if (ahead > (twoWaySameWay ? 180.5f : 150.5f)) ++moved;
      }
    for (size_t i = 0; i < cars.size(); ++i)
      for (size_t j = i + 1; j < cars.size(); ++j) {
        Aabb a = cars[i]->gameObject().get<Collider>()->worldBounds();
        a.min += Vec3(1e-3f);
        a.max -= Vec3(1e-3f);
        ASSERT_FALSE(a.overlaps(cars[j]->gameObject().get<Collider>()->worldBounds()))
            << "frame " << frame << ": " << cars[i]->gameObject().name() << " at "
            << cars[i]->transform().position().z << " and " << cars[j]->gameObject().name() << " at "
            << cars[j]->transform().position().z;
      }
    known = std::set<const Car_Traffic_Script*>(cars.begin(), cars.end());
  }
  // 4000 frames cover 6000 units, or about 1000 steps, many of them blocked by the cap. The two
  // counts guard against a pass on an almost empty road.
  EXPECT_GT(spawns, 300);
  EXPECT_GT(moved, 0) << "some cars had to move on to a clear place";
}

// At 60000 neighbouring floats are 1/256 apart, so rounding in the positions is far coarser there
// than near zero.
INSTANTIATE_TEST_SUITE_P(
    OneAndTwoWay, SpawnOverlap,
    ::testing::Values(SpawnCase{1, 0}, SpawnCase{2, 0}, SpawnCase{1, 60000}, SpawnCase{2, 60000}),
    namedBy([](const SpawnCase& c) { return caseName("Level", c.level, "FromZ", c.startZ); }));

TEST_F(TrafficGenratorTest, AStandingPlayerGetsNoTraffic) {
  Mainmenu::lvlnumber = 2;
  // Placed before the spawner starts, so 40 becomes the start z, which the player then never
  // passes.
  placePlayer(40);
  spawner(10, 5);
  step(300);
  EXPECT_TRUE(liveCars().empty());
}

#if RF_VALIDATE_ENABLED
// A car that leaves the road without leaving the count would hold a place under
// the cap for the rest of the race: the spawner's check stops the run there.
TEST_F(TrafficGenratorTest, ACarGoneWithoutLeavingTheCountStopsTheRun) {
  // In this style the child process runs the test again from its beginning, so everything above
  // EXPECT_DEATH is repeated there.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  Mainmenu::lvlnumber = 1;
  spawner(10, 10);
  placePlayer(0.5f);
  step(2);
  ASSERT_EQ(t->carLimitForTraffic, 1);
  // Destroying the object directly takes the car off the road while the count stays at 1.
  world.destroy(liveCars()[0]->gameObject());
  EXPECT_DEATH(step(2), "the traffic count differs from the cars it counts");
}
#endif

}  // namespace
}  // namespace rf::test
