#include "engine/ui/Utf8.hpp"

namespace rf::utf8 {

namespace {
bool isContinuation(char c) { return (static_cast<unsigned char>(c) & 0xC0u) == 0x80u; }
}  // namespace

size_t countCodePoints(const std::string& s) {
  size_t n = 0;
  for (char c : s)
    if (!isContinuation(c)) ++n;
  return n;
}

std::string truncate(const std::string& s, size_t limit) {
  size_t seen = 0;
  for (size_t i = 0; i < s.size(); ++i) {
    if (isContinuation(s[i])) continue;
    if (seen == limit) return s.substr(0, i);
    ++seen;
  }
  return s;
}

bool popBack(std::string& s) {
  if (s.empty()) return false;
  size_t end = s.size();
  while (end > 0 && isContinuation(s[end - 1])) --end;
  // A run of stray continuation bytes with no lead byte goes as one piece.
  s.erase(end > 0 ? end - 1 : 0);
  return true;
}

}  // namespace rf::utf8
