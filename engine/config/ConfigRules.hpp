#pragma once
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace rf {

// What a configuration key may hold. A loaded file is checked against the
// rules before it is laid over what was loaded before, so a rejected value
// leaves the earlier (shipped) value in force.
struct ConfigRule {
  enum class Kind { Int, Float, Bool, String, Url, Floats, Ints, Strings };
  std::string key;  // dotted path ("race.maxSpeed")
  Kind kind = Kind::Float;
  double min = 0, max = 0;         // numbers and every table entry, inclusive
  size_t length = 0;               // tables: the exact entry count (0: any, at least one)
  std::vector<std::string> words;  // strings: the accepted words (empty: any)
};

class ConfigRules {
 public:
  ConfigRules& add(ConfigRule rule);
  ConfigRules& number(std::string key, ConfigRule::Kind kind, double min, double max);
  ConfigRules& words(std::string key, std::vector<std::string> accepted);
  ConfigRules& text(std::string key);
  ConfigRules& url(std::string key);
  ConfigRules& table(std::string key, ConfigRule::Kind kind, size_t length, double min, double max);

  bool empty() const { return rules_.empty(); }
  const ConfigRule* find(std::string_view key) const;
  // A section is a table that holds at least one known key.
  bool isSection(std::string_view key) const;

  // Why a number does not fit the rule's range, or "" when it does.
  static std::string checkNumber(const ConfigRule& rule, double value);

 private:
  std::vector<ConfigRule> rules_;
};

}  // namespace rf
