#pragma once
#include <optional>
#include <vector>

namespace rf {

// The entry of a per-level table (index level - 1) for `level`. A level outside
// the table (a stored or scripted value can be anything: 0 after a free race, 31
// or more from a script) reads its nearest end, so a level race always has the
// limits of a real level and never reads past the table. Empty table: none.
std::optional<float> levelEntry(const std::vector<float>& table, int level);

}  // namespace rf
