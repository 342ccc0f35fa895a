#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/replay/Replay.hpp"

namespace rf {

// The file form of a replay: a short plain header (magic, format, replay
// version, the build's version text) and a compressed, checksummed body.
// Frame times are stored as runs of equal values, events as frame gaps and an
// index into a table of button paths, so a race takes a few kilobytes.
std::string encodeReplay(const Replay& replay);

struct ReplayRead {
  std::optional<Replay> replay;
  std::string error;  // why there is none: a sentence a player can act on
};

// Refuses, with a clear message, a file that is not a replay, is cut short or
// damaged, or was recorded with a replay version other than `expectedVersion`.
ReplayRead decodeReplay(std::string_view bytes, uint32_t expectedVersion);
ReplayRead readReplayFile(const std::string& path, uint32_t expectedVersion);
// Writes through a temporary file and a rename, so a crash leaves no half file.
bool writeReplayFile(const std::string& path, const Replay& replay, std::string* why = nullptr);

}  // namespace rf
