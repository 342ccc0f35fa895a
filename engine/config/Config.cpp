/*
 * Holds one merged TOML tree and answers typed lookups by dotted key. load reads a file into
 * memory and passes it to loadText, which parses it, checks it against the rules if there are
 * some, and lays it over the tree. The getters look the node up, convert it without coercing
 * strings or booleans, and otherwise return the fallback, logging once per key until the next
 * load. Those log records change inside const getters, so reads from several threads need outside
 * locking.
 */
#include "engine/config/Config.hpp"

#include <spdlog/spdlog.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <set>
#include <sstream>

#include "engine/config/ConfigCheck.hpp"
#include "engine/config/TomlTree.hpp"

namespace rf {

namespace {

// value_exact takes only a TOML integer, so 3.0 and "3" are refused. The range is tested before
// narrowing: 3000000000 fits int64_t but not a 32-bit int and gives nullopt.
std::optional<int> toInt(const toml::node& n) {
  const auto v = n.value_exact<int64_t>();
  if (!v || *v < std::numeric_limits<int>::min() || *v > std::numeric_limits<int>::max()) return std::nullopt;
  return static_cast<int>(*v);
}

// Integers are welcome where a float is asked for; a finite double too large
// for a float is not.
std::optional<float> toFloat(const toml::node& n) {
  if (const auto i = n.value_exact<int64_t>()) return static_cast<float>(*i);
  const auto d = n.value_exact<double>();
  if (!d) return std::nullopt;
  // The test applies to finite values, so a written inf or nan passes through. 1e39 is refused,
  // since converting a double beyond the float range is undefined.
  if (std::isfinite(*d) && std::fabs(*d) > std::numeric_limits<float>::max()) return std::nullopt;
  return static_cast<float>(*d);
}

std::optional<std::string> toString(const toml::node& n) { return n.value_exact<std::string>(); }

// A caller that passes `error` gets the message and nothing is logged; otherwise the log is the
// only place it appears.
void setError(std::string* error, std::string message) {
  if (error) {
    *error = std::move(message);
  } else {
    spdlog::warn("Config: {}", message);
  }
}

}  // namespace

struct Config::Impl {
  toml::table root;
  ConfigRules rules;
  std::vector<std::string> sources;  // in load order
  mutable std::set<std::string, std::less<>> reported, reportedMissing;

  // Says once per key that a value was not usable, so a value read every
  // frame does not flood the log.
  void reportMistyped(std::string_view key, const toml::node& node, const char* wanted) const {
    // emplace reports whether the key was new, so a single lookup both tests and records it.
    if (!reported.emplace(key).second) return;
    spdlog::warn("Config: '{}' at {} is not {}; using the default", key, toml_tree::sourceOf(node), wanted);
  }
  // Logged at debug level, below the warning a mistyped value gets.
  void reportMissing(std::string_view key) const {
    if (!reportedMissing.emplace(key).second) return;
    spdlog::debug("Config: '{}' is not set; using the default", key);
  }
  const toml::node* lookup(std::string_view key) const {
    const toml::node* node = toml_tree::find(root, key);
    if (!node) reportMissing(key);
    return node;
  }
  // All or nothing: for [1, 2, "x"] read as ints, conversion stops at the third entry, 2 of 3 are
  // collected, and the result is an empty vector with one warning. An empty array is valid and
  // gives the same empty vector without a warning, so callers cannot tell it from a missing key by
  // the result.
  template <class T, class Convert>
  std::vector<T> arrayOf(std::string_view key, const char* wanted, Convert convert) const {
    const toml::node* node = lookup(key);
    if (!node) return {};
    const toml::array* array = node->as_array();
    std::vector<T> out;
    if (array) out.reserve(array->size());
    for (size_t i = 0; array && i < array->size(); ++i) {
      auto v = convert(*array->get(i));
      if (!v) break;
      out.push_back(std::move(*v));
    }
    if (!array || out.size() != array->size()) {
      reportMistyped(key, *node, wanted);
      return {};
    }
    return out;
  }
};

Config::Config() : impl_(std::make_unique<Impl>()) {}
// The destructor and moves are defined here because unique_ptr needs the complete Impl to delete
// it. A moved-from Config has no Impl and may only be assigned to or destroyed.
Config::~Config() = default;
Config::Config(Config&&) noexcept = default;
Config& Config::operator=(Config&&) noexcept = default;

bool Config::load(const std::string& path, std::string* error) {
  std::error_code ec;
  // The error_code overload reports a missing path as false instead of throwing; a directory is
  // refused here too.
  if (!std::filesystem::is_regular_file(path, ec)) {
    setError(error, path + ": cannot be read (not a file)");
    return false;
  }
  std::ifstream in(path, std::ios::binary);
  // An empty file is a valid configuration that sets nothing.
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // A file that exists but cannot be opened leaves the stream failed and the text empty, which
  // must not pass for an empty configuration.
  if (!in && !in.eof()) {
    setError(error, path + ": cannot be read");
    return false;
  }
  return loadText(text, path, error);
}

bool Config::loadText(std::string_view toml, const std::string& sourceName, std::string* error) {
  // Parsed into a local table, so a syntax error leaves the merged tree and the source list
  // untouched.
  toml::table parsed;
  try {
    parsed = toml::parse(toml, sourceName);
  } catch (const toml::parse_error& e) {
    const auto& at = e.source().begin;
    setError(error, sourceName + ":" + std::to_string(at.line) + ":" + std::to_string(at.column) + ": " +
                        std::string(e.description()));
    return false;
  }
  // Must come before the merge: once a bad value is laid over the tree, the earlier one is gone.
  if (!impl_->rules.empty()) config_check::vet(parsed, impl_->rules, impl_->root);
  // keysOf orders keys by this list, so it records only sources that parsed.
  impl_->sources.push_back(sourceName);
  toml_tree::merge(impl_->root, std::move(parsed));
  impl_->reported.clear();  // new values deserve their own messages
  impl_->reportedMissing.clear();
  return true;
}

// Replaces the whole rule set; values already in the tree are not checked again.
void Config::setRules(ConfigRules rules) { impl_->rules = std::move(rules); }

// Skips lookup, so asking does not log a missing key. True for a node of whatever type, tables
// included.
bool Config::has(std::string_view key) const { return toml_tree::find(impl_->root, key) != nullptr; }

int Config::getInt(std::string_view key, int fallback) const {
  const toml::node* node = impl_->lookup(key);
  if (!node) return fallback;
  if (const auto v = toInt(*node)) return *v;
  impl_->reportMistyped(key, *node, "a whole number that fits an int");
  return fallback;
}

float Config::getFloat(std::string_view key, float fallback) const {
  const toml::node* node = impl_->lookup(key);
  if (!node) return fallback;
  if (const auto v = toFloat(*node)) return *v;
  impl_->reportMistyped(key, *node, "a number that fits a float");
  return fallback;
}

bool Config::getBool(std::string_view key, bool fallback) const {
  const toml::node* node = impl_->lookup(key);
  if (!node) return fallback;
  // Only a TOML boolean counts; 1 or "true" gives the fallback.
  if (const auto v = node->value_exact<bool>()) return *v;
  impl_->reportMistyped(key, *node, "true or false");
  return fallback;
}

std::string Config::getString(std::string_view key, std::string_view fallback) const {
  const toml::node* node = impl_->lookup(key);
  if (!node) return std::string(fallback);
  if (auto v = toString(*node)) return std::move(*v);
  impl_->reportMistyped(key, *node, "a string");
  return std::string(fallback);
}

std::vector<float> Config::getFloats(std::string_view key) const {
  return impl_->arrayOf<float>(key, "an array of numbers", toFloat);
}

std::vector<int> Config::getInts(std::string_view key) const {
  return impl_->arrayOf<int>(key, "an array of whole numbers", toInt);
}

std::vector<std::string> Config::getStrings(std::string_view key) const {
  return impl_->arrayOf<std::string>(key, "an array of strings", toString);
}

// An empty name means the root, so it lists the top-level keys.
std::vector<std::string> Config::keysOf(std::string_view table) const {
  const toml::node* node = impl_->lookup(table);
  if (!node) return {};
  const toml::table* t = node->as_table();
  if (!t) {
    impl_->reportMistyped(table, *node, "a table");
    return {};
  }
  return toml_tree::keysInFileOrder(*t, impl_->sources);
}

}  // namespace rf
