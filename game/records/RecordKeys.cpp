/*
 * Builds the text key a record is stored under and the text its value is shown as. Writing and
 * reading records both go through key, so the two sides always agree. Changing a word here would
 * leave records stored under the old key unfound.
 */
#include "game/records/RecordKeys.hpp"

#include <cmath>
#include <cstdio>

namespace rf::records {

namespace {
const char* statWord(Stat s) {
  switch (s) {
    case Stat::Distance:
      return "distance";
    case Stat::Left:
      return "left";
    case Stat::NearMiss:
      return "nearmiss";
    case Stat::Coins:
      return "coins";
  }
  return "";
}
}  // namespace

const char* modeWord(int mode) {
  static const char* const words[] = {"time", "fuel", "free"};
  return mode >= 0 && mode <= 2 ? words[mode] : "none";
}

const char* envWord(int env) {
  static const char* const words[] = {"desert", "snow", "city"};
  return env >= 0 && env <= 2 ? words[env] : "none";
}

// Mode 2 ignores the level and other modes ignore the road, so the unused one may be 0: mode 2,
// env 1 and Distance give "free/snow/distance".
std::string key(int mode, int env, int level, Stat stat) {
  const std::string where = mode == 2 ? envWord(env) : std::to_string(level);
  return std::string(modeWord(mode)) + "/" + where + "/" + statWord(stat);
}

std::string shown(int mode, Stat stat, double value) {
  char text[32];
  switch (stat) {
    case Stat::Distance:  // world units; the HUD shows kilometres of 1000 units
      std::snprintf(text, sizeof text, "%.2f KM", value / 1000.0);
      break;
    case Stat::Left:
      // Left is a percentage in mode 1 and seconds otherwise.
      if (mode == 1)
        std::snprintf(text, sizeof text, "%d%% FUEL", static_cast<int>(std::lround(value)));
      else
        std::snprintf(text, sizeof text, "%.1f S LEFT", value);
      break;
    default:
      std::snprintf(text, sizeof text, "%lld", static_cast<long long>(std::llround(value)));
  }
  return text;
}

}  // namespace rf::records
