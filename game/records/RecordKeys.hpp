#pragma once
#include <string>

namespace rf::records {

// What a record measures. Free mode keeps them per road, the level modes per level.
enum class Stat { Distance, Left, NearMiss, Coins };

// "free/desert/distance", "time/12/left", "fuel/3/coins".
std::string key(int mode, int env, int level, Stat stat);

const char* modeWord(int mode);  // "time", "fuel", "free"
const char* envWord(int env);    // "desert", "snow", "city"

// How a record reads on the records page: "2.43 KM", "12.4 S LEFT", "37% FUEL", "1250".
std::string shown(int mode, Stat stat, double value);

}  // namespace rf::records
