/*
 * Checks a parsed TOML table against the configuration rules and erases what does not fit. vet
 * starts a walk at the root that descends through sections, building dotted paths, and asks
 * checkValue about each key that has a rule. checkValue hands a scalar, or the entries of an array
 * in turn, to checkScalar. The reasons come back as sentence fragments, with an empty string
 * meaning the value fits, so each caller can put the entry number or the key in front.
 */
#include "engine/config/ConfigCheck.hpp"

#include <spdlog/spdlog.h>

#include <cstdio>
#include <optional>

#include "engine/config/TomlTree.hpp"

namespace rf::config_check {

namespace {

using Kind = ConfigRule::Kind;

// An integer is accepted either way, but with wholeOnly a float is refused even when it has no
// fraction, such as 3.0.
std::optional<double> numberOf(const toml::node& n, bool wholeOnly) {
  if (const auto i = n.value_exact<int64_t>()) return static_cast<double>(*i);
  if (wholeOnly) return std::nullopt;
  return n.value_exact<double>();
}

bool isHttpUrl(const std::string& s) {
  const bool scheme = s.rfind("https://", 0) == 0 || s.rfind("http://", 0) == 0;
  if (!scheme || s.size() <= 8) return false;
  // Read as unsigned, so UTF-8 bytes above 0x7f do not turn negative and fail the test for spaces
  // and control characters.
  for (unsigned char c : s)
    if (c <= ' ' || c == 0x7f) return false;
  return true;
}

// Why one scalar does not fit, or "".
std::string checkScalar(const ConfigRule& rule, Kind kind, const toml::node& n) {
  // Array kinds share the case of their scalar kind because the caller passes one entry at a time.
  switch (kind) {
    case Kind::Int:
    case Kind::Ints: {
      const auto v = numberOf(n, true);
      return v ? ConfigRules::checkNumber(rule, *v) : "is not a whole number";
    }
    case Kind::Float:
    case Kind::Floats: {
      const auto v = numberOf(n, false);
      return v ? ConfigRules::checkNumber(rule, *v) : "is not a number";
    }
    case Kind::Bool:
      return n.is_boolean() ? "" : "is not true or false";
    case Kind::String:
    case Kind::Strings: {
      const auto s = n.value_exact<std::string>();
      if (!s) return "is not a string";
      if (rule.words.empty()) return "";
      // The list is built while searching and is used only when no word matches.
      std::string list;
      for (const auto& w : rule.words) {
        if (*s == w) return "";
        list += (list.empty() ? "" : ", ") + w;
      }
      return "is not one of " + list;
    }
    case Kind::Url: {
      const auto s = n.value_exact<std::string>();
      if (!s) return "is not a string";
      return isHttpUrl(*s) ? "" : "is not an http or https address";
    }
  }
  return "";
}

std::string checkValue(const ConfigRule& rule, const toml::node& n) {
  const bool isTable = rule.kind == Kind::Floats || rule.kind == Kind::Ints || rule.kind == Kind::Strings;
  if (!isTable) return checkScalar(rule, rule.kind, n);
  const toml::array* a = n.as_array();
  if (!a) return "is not an array";
  // With a length of 3, an array of two gives "has 2 entries instead of 3". Length 0 skips this
  // test, and the next one still refuses an empty array.
  if (rule.length > 0 && a->size() != rule.length)
    return "has " + std::to_string(a->size()) + " entries instead of " + std::to_string(rule.length);
  if (a->empty()) return "is empty";
  // Stops at the first bad entry and counts from 1, so index 1 is reported as "entry 2".
  for (size_t i = 0; i < a->size(); ++i)
    if (std::string why = checkScalar(rule, rule.kind, *a->get(i)); !why.empty())
      return "entry " + std::to_string(i + 1) + " " + why;
  return "";
}

struct Vetter {
  const ConfigRules& rules;
  const toml::table& earlier;

  std::string keeping(const std::string& path) const {
    return toml_tree::find(earlier, path) ? "keeping the shipped value" : "using the built-in value";
  }

  void walk(toml::table& table, const std::string& prefix) const {
    // Erasing while iterating would invalidate the loop's iterator, so refused keys are collected
    // and removed afterwards.
    std::vector<std::string> refused;
    for (auto&& [k, node] : table) {
      const std::string path = prefix.empty() ? std::string(k.str()) : prefix + "." + std::string(k.str());
      const std::string where = toml_tree::sourceOf(node);
      // An exact rule is tried before the section test, so a key with its own rule is never walked
      // as a section.
      if (const ConfigRule* rule = rules.find(path)) {
        if (std::string why = checkValue(*rule, node); !why.empty()) {
          spdlog::warn("Config: {}: '{}' {}; {}", where, path, why, keeping(path));
          refused.push_back(std::string(k.str()));
        }
      } else if (rules.isSection(path)) {
        if (toml::table* inner = node.as_table()) {
          // The recursion erases only from the inner table, so this loop's iterator stays valid.
          walk(*inner, path);
        } else {
          spdlog::warn("Config: {}: '{}' is not a table; keeping the shipped values", where, path);
          refused.push_back(std::string(k.str()));
        }
      } else {
        // An unknown section goes as a whole, with one warning rather than one for each key
        // inside.
        spdlog::warn("Config: {}: unknown {} '{}'; ignored", where, node.is_table() ? "section" : "key",
                     path);
        refused.push_back(std::string(k.str()));
      }
    }
    for (const auto& k : refused) table.erase(k);
  }
};

}  // namespace

void vet(toml::table& parsed, const ConfigRules& rules, const toml::table& earlier) {
  Vetter{rules, earlier}.walk(parsed, "");
}

}  // namespace rf::config_check
