/*
 * Reads the race and camera settings into a RaceValues that starts out holding its defaults. Each
 * number is looked up with its own default as the fallback and then checked, so bad input can't
 * reach the race. The two per-level tables are accepted or emptied as a whole.
 */
#include "content/race/RaceValues.hpp"

#include <algorithm>
#include <cmath>

#include "engine/config/Config.hpp"

namespace rf {

namespace {

bool usable(float v) { return std::isfinite(v) && v > 0.0f; }

// The fallback serves twice, for a missing key and for an unusable value: with race.maxSpeed at -5
// the result is still 60.
float positive(const Config& c, const char* key, float fallback) {
  const float v = c.getFloat(key, fallback);
  return usable(v) ? v : fallback;
}

std::vector<float> table(const Config& c, const char* key) {
  std::vector<float> t = c.getFloats(key);
  // An empty table passes this test and stays empty, so a missing key and a bad entry end the same
  // way.
  if (!std::all_of(t.begin(), t.end(), usable)) t.clear();
  return t;
}

}  // namespace

RaceValues readRaceValues(const Config* config) {
  RaceValues v;
  if (!config) return v;
  v.maxSpeed = positive(*config, "race.maxSpeed", v.maxSpeed);
  v.changeLaneTime = positive(*config, "race.changeLaneTime", v.changeLaneTime);
  v.maxBoostTime = positive(*config, "race.maxBoostTime", v.maxBoostTime);
  v.LevelTime = table(*config, "race.LevelTime");
  v.fuelvalues = table(*config, "race.fuelvalues");
  v.TPSDistance = positive(*config, "camera.TPSDistance", v.TPSDistance);
  v.TPSHeight = positive(*config, "camera.TPSHeight", v.TPSHeight);
  v.TPSPitchAngle = positive(*config, "camera.TPSPitchAngle", v.TPSPitchAngle);
  // The field of view is also bounded on both sides: 150 becomes 120 and 5 becomes 20, while 0
  // fails the check first and gives the default 60.
  v.fieldOfView = std::clamp(positive(*config, "camera.fieldOfView", v.fieldOfView), 20.0f, 120.0f);
  return v;
}

}  // namespace rf
