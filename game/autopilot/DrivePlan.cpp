#include "game/autopilot/DrivePlan.hpp"

#include <algorithm>
#include <cmath>

namespace rf::autopilot {

namespace {
constexpr float kSideMargin = 0.3f;    // clearance kept beside a car
constexpr float kFrontMargin = 2.0f;   // clearance kept behind a car
constexpr float kMoveCost = 0.04f;     // seconds of safety one unit of sideways travel is worth
constexpr float kStickiness = 0.25f;   // preference for the line already chosen
constexpr float kBrakeBelow = 0.7f;    // seconds: no line better than this means brake
constexpr float kPickupReach = 90.0f;  // how far ahead a pickup is worth steering for

bool overlapsLine(const Situation& s, const TrafficView& car, float lineX) {
  return std::abs(car.x - lineX) < car.halfWidth + s.halfWidth + kSideMargin;
}

// Roughly how long the car takes to slide `dx` sideways from rest.
float sidewaysSeconds(float dx) { return 0.25f + 0.07f * std::abs(dx); }

float lineSafety(const Situation& s, float lineX) {
  float safety = kHorizon;
  for (const TrafficView& c : s.cars)
    if (overlapsLine(s, c, lineX)) safety = std::min(safety, timeToReach(s, c));
  return safety;
}

// Cars in the band swept on the way over: the move is only as safe as the
// soonest of them, if it is met before the move is done. A car the player
// already overlaps and is moving away from does not count: leaving it is the point.
float pathSafety(const Situation& s, float lineX) {
  const float lo = std::min(s.x, lineX), hi = std::max(s.x, lineX);
  const float crossing = sidewaysSeconds(hi - lo);
  float safety = kHorizon;
  for (const TrafficView& c : s.cars) {
    const float reach = c.halfWidth + s.halfWidth + kSideMargin;
    if (c.x + reach < lo || c.x - reach > hi) continue;
    const bool behindTheMove = (c.x - s.x) * (lineX - s.x) < 0;
    if (behindTheMove && !overlapsLine(s, c, lineX)) continue;
    const float t = timeToReach(s, c);
    if (t < crossing + 0.3f) safety = std::min(safety, t);
  }
  return safety;
}

float pickupBonus(const Situation& s, float lineX) {
  float bonus = 0;
  for (const PickupView& p : s.pickups) {
    const float ahead = p.z - s.z;
    if (ahead > 5 && ahead < kPickupReach && std::abs(p.x - lineX) < 0.5f)
      bonus = std::max(bonus, 0.5f * p.value);
  }
  return bonus;
}

void consider(const Situation& s, float lineX, Plan& best, float& bestScore) {
  lineX = std::clamp(lineX, kLowestX, kHighestX);
  const float safety = std::min(lineSafety(s, lineX), pathSafety(s, lineX));
  float score = safety - kMoveCost * std::abs(lineX - s.x);
  if (safety >= kHorizon) score += pickupBonus(s, lineX);
  if (std::abs(lineX - s.previousTarget) < 0.5f) score += kStickiness;
  if (score > bestScore) {
    bestScore = score;
    best.targetX = lineX;
    best.safety = safety;
  }
}
}  // namespace

float timeToReach(const Situation& s, const TrafficView& car) {
  const float gap = (car.z - car.halfLength) - (s.z + s.halfLength) - kFrontMargin;
  const float behind = (car.z + car.halfLength) - (s.z - s.halfLength);
  if (behind < 0) return kHorizon;  // already passed
  if (gap <= 0) return 0;           // alongside
  const float closing = s.vz - car.vz;
  if (closing <= 0.01f) return kHorizon;
  return std::min(kHorizon, gap / closing);
}

Plan plan(const Situation& s) {
  Plan best;
  best.targetX = s.x;
  float bestScore = -1e9f;
  consider(s, s.x, best, bestScore);
  for (float lane : kLanes) consider(s, lane, best, bestScore);
  // Between two lanes there is just room to thread past cars on both sides.
  for (float gap : kLaneGaps) consider(s, gap, best, bestScore);
  for (const PickupView& p : s.pickups)
    if (p.z - s.z > 5 && p.z - s.z < kPickupReach) consider(s, p.x, best, bestScore);
  best.brake = best.safety < kBrakeBelow && lineSafety(s, s.x) < kBrakeBelow;
  return best;
}

}  // namespace rf::autopilot
