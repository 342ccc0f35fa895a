#pragma once
#include <string_view>

namespace rf {

// An http or https address with something after the scheme and no spaces or
// control characters: the only kind of address the game ever opens.
inline bool isWebAddress(std::string_view url) {
  const bool scheme = url.rfind("https://", 0) == 0 || url.rfind("http://", 0) == 0;
  if (!scheme || url.size() <= 8) return false;
  for (unsigned char c : url)
    if (c <= ' ' || c == 0x7f) return false;
  return true;
}

}  // namespace rf
