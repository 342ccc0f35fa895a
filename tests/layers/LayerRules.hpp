#pragma once
#include <filesystem>
#include <string>
#include <vector>

namespace rf::layers {

// One include that points the wrong way.
struct Violation {
  std::string file;  // relative to the scanned root, with '/' separators
  int line = 0;
  std::string include;  // as written between the quotes or angle brackets
  std::string reason;

  std::string describe() const;  // "engine/x.cpp:3: includes "game/y.hpp": reason"
};

// Reads every C++ source and header under engine/, game/ and content/ of
// `root` and returns the includes the layering forbids, sorted by file and line.
std::vector<Violation> findLayerViolations(const std::filesystem::path& root);

}  // namespace rf::layers
