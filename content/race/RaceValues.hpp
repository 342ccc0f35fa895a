#pragma once
#include <vector>

namespace rf {

class Config;

// The race scene's values, from the [race] section of the configuration.
struct RaceValues {
  float maxSpeed = 60.0f;
  float changeLaneTime = 1.25f;
  float maxBoostTime = 5.0f;
  std::vector<float> LevelTime;   // seconds, one per level
  std::vector<float> fuelvalues;  // gauge fraction per physics step, one per level
  // The chase camera, from [camera]: world units behind and above the car at a
  // standstill (both shrink to 75 % by 100 km/h), and the vertical field of view.
  float TPSDistance = 6.0f;
  float TPSHeight = 2.0f;
  float TPSPitchAngle = 7.0f;
  float fieldOfView = 60.0f;
};

// Reads and checks the values: a number that is not finite or not positive
// keeps its default, and a table holding such a number is left empty (a race
// then has no limit of that kind) rather than half-valid.
RaceValues readRaceValues(const Config* config);

}  // namespace rf
