#pragma once
#include <functional>
#include <nlohmann/json_fwd.hpp>

namespace rf {

// Keys keep the order they were written in: the dump reads top to bottom like
// the game's state, and the same run always gives the same bytes.
using DumpJson = nlohmann::ordered_json;
// Adds the game's own sections ("player", "traffic", "counts") to a dump.
using DumpSections = std::function<void(DumpJson&)>;

}  // namespace rf
