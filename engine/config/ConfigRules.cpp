/*
 * Keeps the list of rules for configuration keys and answers lookups on it. The builder methods
 * all go through add and return the same object, so calls can be chained. Lookups scan the list in
 * order.
 */
#include "engine/config/ConfigRules.hpp"

#include <cmath>
#include <cstdio>

namespace rf {

// Duplicate keys are not merged; find returns the first one added. Adding may move the stored
// rules, so a pointer from find must not be kept across this call.
ConfigRules& ConfigRules::add(ConfigRule rule) {
  rules_.push_back(std::move(rule));
  return *this;
}

ConfigRules& ConfigRules::number(std::string key, ConfigRule::Kind kind, double min, double max) {
  return add({std::move(key), kind, min, max, 0, {}});
}

ConfigRules& ConfigRules::words(std::string key, std::vector<std::string> accepted) {
  return add({std::move(key), ConfigRule::Kind::String, 0, 0, 0, std::move(accepted)});
}

ConfigRules& ConfigRules::text(std::string key) {
  return add({std::move(key), ConfigRule::Kind::String, 0, 0, 0, {}});
}

ConfigRules& ConfigRules::url(std::string key) {
  return add({std::move(key), ConfigRule::Kind::Url, 0, 0, 0, {}});
}

ConfigRules& ConfigRules::table(std::string key, ConfigRule::Kind kind, size_t length, double min,
                                double max) {
  return add({std::move(key), kind, min, max, length, {}});
}

const ConfigRule* ConfigRules::find(std::string_view key) const {
  for (const ConfigRule& r : rules_)
    if (r.key == key) return &r;
  return nullptr;
}

// With a rule for "race.maxSpeed", "race" is a section but "rac" is not, because the next
// character must be a dot. The size test keeps that index in range.
bool ConfigRules::isSection(std::string_view key) const {
  for (const ConfigRule& r : rules_)
    if (r.key.size() > key.size() && r.key.compare(0, key.size(), key) == 0 && r.key[key.size()] == '.')
      return true;
  return false;
}

namespace {
// Whole values below 1e15 print without exponent or decimals, so 250.0 reads "250"; others get up
// to nine significant digits.
std::string shortest(double v) {
  char buffer[64];
  const bool whole = std::isfinite(v) && std::fabs(v) < 1e15 && v == std::floor(v);
  std::snprintf(buffer, sizeof buffer, whole ? "%.0f" : "%.9g", v);
  return buffer;
}
}  // namespace

std::string ConfigRules::checkNumber(const ConfigRule& rule, double value) {
  // NaN compares false with both bounds and would pass the range test below.
  if (!std::isfinite(value)) return "is " + shortest(value) + ", not a finite number";
  if (value < rule.min || value > rule.max)
    return "is " + shortest(value) + ", outside " + shortest(rule.min) + " to " + shortest(rule.max);
  return "";
}

}  // namespace rf
