#pragma once
#include <optional>
#include <string>

namespace rf {

// The rules the menu's profile page and the race's name page share.

inline constexpr size_t kShortestPlayerName = 2;  // code points

// A typed name is kept only from two characters on.
bool longEnoughName(const std::string& name);

// The avatar an avatar button picks: its name is the picture's index. A name
// that is no index, or one outside the pictures, picks nothing.
std::optional<int> avatarIndexNamed(const std::string& buttonName, int avatarCount);

}  // namespace rf
