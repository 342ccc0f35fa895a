/*
 * Looks up per-level values; with 30 entries, level 31 reads index 29.
 */
#include "game/race/LevelTables.hpp"

#include <algorithm>

namespace rf {

std::optional<float> levelEntry(const std::vector<float>& table, int level) {
  // Must come before the clamp, whose bounds would be 1 and 0, which is undefined.
  if (table.empty()) return std::nullopt;
  const int last = static_cast<int>(table.size());
  return table[static_cast<size_t>(std::clamp(level, 1, last) - 1)];
}

}  // namespace rf
