#pragma once
#include <cctype>
#include <functional>
#include <sstream>
#include <string>
#include <string_view>

namespace rf::test {

// GoogleTest takes letters, digits and underscores only in the name of a
// parameterised case. Underscores stay; a sign before a number reads "Minus"
// and a decimal point "p", so -3.5 and 3.5 stay apart; any other run of
// characters becomes one underscore, none at either end.
// "engine/core/World.hpp" reads "engine_core_World_hpp", "-3.5 to 0" "Minus3p5_to_0".
inline std::string cleanCaseName(std::string_view text) {
  auto digit = [&](size_t i) { return i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])); };
  std::string name;
  bool gap = false;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    const bool kept = std::isalnum(static_cast<unsigned char>(c)) || c == '_';
    const bool minus = c == '-' && digit(i + 1);
    const bool point = c == '.' && i > 0 && digit(i - 1) && digit(i + 1);
    if (!kept && !minus && !point) {
      gap = true;
      continue;
    }
    if (gap && c != '_' && !name.empty() && name.back() != '_') name += '_';
    gap = false;
    name += minus ? "Minus" : point ? "p" : std::string(1, c);
  }
  return name.empty() ? "Unnamed" : name;
}

// The parts, streamed one after another, as one clean case name:
// caseName("From", -3, "To", 2) reads "FromMinus3To2".
template <class... Parts>
std::string caseName(const Parts&... parts) {
  std::ostringstream text;
  (text << ... << parts);
  return cleanCaseName(text.str());
}

// Name generators, the fourth argument of INSTANTIATE_TEST_SUITE_P.

// Each case by its `name` field.
inline constexpr auto byName = [](const auto& info) { return caseName(info.param.name); };

// Each case by the text `label` (a function or a field) makes of its parameter.
template <class Label>
auto namedBy(Label label) {
  return [label](const auto& info) { return caseName(std::invoke(label, info.param)); };
}

// Each case by its index and the text `label` makes of it, for labels that repeat.
template <class Label>
auto numberedBy(Label label) {
  return [label](const auto& info) { return caseName(info.index, "_", std::invoke(label, info.param)); };
}

}  // namespace rf::test
