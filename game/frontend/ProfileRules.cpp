/*
 * Checks a typed name's length and turns an avatar button's name into a picture index.
 */
#include "game/frontend/ProfileRules.hpp"

#include <charconv>

#include "engine/ui/Utf8.hpp"

namespace rf {

bool longEnoughName(const std::string& name) { return utf8::countCodePoints(name) >= kShortestPlayerName; }

std::optional<int> avatarIndexNamed(const std::string& buttonName, int avatarCount) {
  int i = 0;
  const char* end = buttonName.data() + buttonName.size();
  const auto [last, ec] = std::from_chars(buttonName.data(), end, i);
  // The whole name must be digits: with 10 pictures "3" gives 3, while "3a", "-1" and "10" give
  // nothing.
  if (ec != std::errc() || last != end || i < 0 || i >= avatarCount) return std::nullopt;
  return i;
}

}  // namespace rf
