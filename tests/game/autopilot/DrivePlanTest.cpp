// The autopilot's choice of line: dodging, threading, braking, pickups.
#include <gtest/gtest.h>

#include <cmath>

#include "game/autopilot/DrivePlan.hpp"

namespace rf::autopilot {
namespace {

// The player at lane 3 doing 40 units/s; traffic at 30 units/s unless given.
Situation road(float x = 5.0f) {
  Situation s;
  s.x = x;
  s.z = 100;
  s.vz = 40;
  // Starts as the line already being driven, so a different targetX in a test is a real change of
  // line.
  s.previousTarget = x;
  return s;
}
// aheadBy counts from z = 100, where road() puts the player. At the default speed the player gains
// 10 units/s, so a car 20 ahead is reached in 2 s.
TrafficView carAt(float x, float aheadBy, float vz = 30) { return {x, 100 + aheadBy, vz, 0.95f, 2.4f}; }

TEST(DrivePlan, KeepsItsLineOnAnEmptyRoad) {
  const Plan p = plan(road());
  EXPECT_FLOAT_EQ(p.targetX, 5.0f);
  EXPECT_FALSE(p.brake);
  EXPECT_FLOAT_EQ(p.safety, kHorizon);
}

TEST(DrivePlan, LeavesALaneWithASlowerCarAhead) {
  Situation s = road();
  s.cars = {carAt(5, 20)};
  const Plan p = plan(s);
  EXPECT_NE(p.targetX, 5.0f);
  EXPECT_FLOAT_EQ(p.safety, kHorizon);
  EXPECT_FALSE(p.brake);
}

TEST(DrivePlan, NeverCrossesACarAlongside) {
  Situation s = road();
  s.cars = {carAt(5, 15), carAt(10, 0), carAt(0, 0)};
  const Plan p = plan(s);
  // Right is blocked beside us, so is the left lane: the gaps between lanes are the way out.
  EXPECT_TRUE(p.targetX == 2.5f || p.targetX == 7.5f) << p.targetX;
}

TEST(DrivePlan, BrakesWhenBoxedIn) {
  Situation s = road(0.0f);
  s.cars = {carAt(0, 7), carAt(-5, 1), carAt(5, 1), carAt(-2.5f, 3), carAt(2.5f, 3)};
  const Plan p = plan(s);
  EXPECT_TRUE(p.brake);
}

TEST(DrivePlan, AvoidsTheLaneOfAnOncomingCar) {
  Situation s = road(0.0f);
  // A negative vz drives towards the player, so the speeds add up: 40 + 30 closes the 120 units in
  // about 1.7 s.
  s.cars = {carAt(0, 120, -30), carAt(-5, 150, -30)};
  const Plan p = plan(s);
  EXPECT_GT(std::abs(p.targetX - 0.0f), 2.0f);
  EXPECT_GT(std::abs(p.targetX + 5.0f), 2.0f);
  EXPECT_FLOAT_EQ(p.safety, kHorizon);
}

TEST(DrivePlan, MovesAwayFromACarItAlreadyOverlaps) {
  Situation s = road(2.0f);
  s.cars = {carAt(0, 6), carAt(-5, 40)};
  const Plan p = plan(s);
  EXPECT_GT(p.targetX, 2.0f);
}

TEST(DrivePlan, TakesAPickupOnlyWhenItsLineIsSafe) {
  Situation s = road();
  // A pickup's z is a place on the road, not a distance: 160 is 60 ahead of the player.
  s.pickups = {{8.0f, 160.0f, 1.0f}};
  EXPECT_FLOAT_EQ(plan(s).targetX, 8.0f);
  s.cars = {carAt(8.5f, 30)};
  EXPECT_NE(plan(s).targetX, 8.0f);
}

TEST(DrivePlan, IgnoresCarsAlreadyPassedAndCarsPullingAway) {
  Situation s = road();
  // The first car is behind and slower, the second gains 20 units/s on the player, so neither can
  // be run into.
  s.cars = {carAt(5, -12), carAt(5, 30, 60)};
  EXPECT_FLOAT_EQ(plan(s).targetX, 5.0f);
}

}  // namespace
}  // namespace rf::autopilot
