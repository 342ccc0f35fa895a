#pragma once
#include "engine/replay/Replay.hpp"

namespace rf {

// The game's cross-scene number and flag fields, read and put back by name.
std::vector<std::pair<std::string, Replay::StaticValue>> captureStatics();
void restoreStatics(const std::vector<std::pair<std::string, Replay::StaticValue>>& values);

}  // namespace rf
