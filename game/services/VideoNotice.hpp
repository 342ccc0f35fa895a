#pragma once

namespace rf {

class World;

inline constexpr const char* kNoVideoText = "No video available right now";

// Tells the player, over whatever page asked, that no video could be shown.
// It fades after a few seconds of real time; asking again restarts it.
void showNoVideoNotice(World& world);

}  // namespace rf
