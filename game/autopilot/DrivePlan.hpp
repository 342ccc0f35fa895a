#pragma once
#include <vector>

namespace rf::autopilot {

// What the driver sees of the road this frame: world units, units per second.
struct TrafficView {
  float x = 0, z = 0;
  float vz = 0;  // along the road; negative for oncoming cars
  float halfWidth = 1.0f, halfLength = 2.5f;
};
struct PickupView {
  float x = 0, z = 0;
  float value = 1.0f;  // how much a detour for it is worth
};
struct Situation {
  float x = 0, z = 0, vz = 0;  // the player car
  float halfWidth = 1.0f, halfLength = 2.3f;
  std::vector<TrafficView> cars;
  std::vector<PickupView> pickups;
  float previousTarget = 0;
};
struct Plan {
  float targetX = 0;
  bool brake = false;
  float safety = 0;  // seconds until the chosen line meets a car (capped)
};

// The lane centres and the road edges the player can reach.
inline constexpr float kLanes[] = {-5.0f, 0.0f, 5.0f, 10.0f};
inline constexpr float kLaneGaps[] = {-2.5f, 2.5f, 7.5f};
inline constexpr float kLowestX = -6.5f, kHighestX = 11.5f;
inline constexpr float kHorizon = 5.0f;  // seconds of look-ahead that count

// Picks the line to drive: the lane (or pickup) whose traffic leaves the most
// time before contact, reachable without crossing a car, with a little weight
// on staying put; brakes when every line is about to be blocked.
Plan plan(const Situation& s);

// Seconds until the player, on a line through `car`, reaches it (0 when
// it is alongside already, kHorizon when it never does).
float timeToReach(const Situation& s, const TrafficView& car);

}  // namespace rf::autopilot
