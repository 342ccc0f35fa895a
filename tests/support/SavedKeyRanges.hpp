#pragma once
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

namespace rf::test {

// Every integer preference key with the largest value the game ever writes.
// Stores edited by hand or damaged hold anything, so the game must take any
// 32-bit value here without crashing or reading out of bounds.
struct IntKeyRange {
  const char* key;
  int32_t largest;
};

inline const std::vector<IntKeyRange>& savedIntKeys() {
  constexpr int32_t kAny = std::numeric_limits<int32_t>::max();
  static const std::vector<IntKeyRange> keys = {
      {"Mode", 2},        {"Env", 2},          {"RAMValue", 4},     {"coins", kAny}, {"levelstime", 29},
      {"levelsfuel", 29}, {"nextToLevel", 1},  {"unlock1", 1},      {"unlock2", 1},  {"unlock3", 1},
      {"unlock4", 1},     {"unlock5", 1},      {"bestscore", kAny}, {"avatar", 5},   {"comefirst", 1},
      {"ft", 1},          {"firstopen", 1},    {"fopensound", 1},   {"myfirst", 1},  {"dr", kAny},
      {"drcounter", 10},  {"_date", 12312099},
  };
  return keys;
}

inline const std::vector<const char*>& savedStringKeys() {
  static const std::vector<const char*> keys = {"playername", "_timer"};
  return keys;
}

// -1, 0, the largest valid value, one past it, and both ends of int32.
inline std::vector<int32_t> edgeValues(int32_t largest) {
  std::vector<int32_t> v = {-1, 0, largest};
  if (largest < std::numeric_limits<int32_t>::max()) v.push_back(largest + 1);
  v.push_back(std::numeric_limits<int32_t>::max());
  v.push_back(-std::numeric_limits<int32_t>::max());
  return v;
}

// Empty, very long and not UTF-8 at all.
inline std::vector<std::string> edgeStrings() {
  return {"", std::string(10000, 'W'), "\xff\xfe\xc0\x80 bad \xed\xa0\x80 utf8 \xf4\x90\x80\x80"};
}

}  // namespace rf::test
