#pragma once
#include <cstddef>
#include <string>

namespace rf::utf8 {

// Code points are counted by their lead bytes, so a malformed sequence never
// makes a cut land inside a well-formed character.
size_t countCodePoints(const std::string& s);
// The text cut to at most `limit` code points.
std::string truncate(const std::string& s, size_t limit);
// Removes the last code point; false when the text was empty.
bool popBack(std::string& s);

}  // namespace rf::utf8
