#pragma once
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/config/ConfigRules.hpp"

namespace rf {

// Read-only configuration: the scene values, URLs, ids and bindings that ship
// beside the code (TOML), with an optional user file laid over it. Keys are
// dotted paths ("race.maxSpeed"). A missing or mistyped value gives the
// fallback and one log line naming the key and the file.
class Config {
 public:
  Config();
  ~Config();
  Config(Config&&) noexcept;
  Config& operator=(Config&&) noexcept;

  // Loads a file; later loads override earlier ones key by key. Returns false
  // (and says why in `error`) when the file cannot be read or parsed; what was
  // loaded before stays.
  // Files loaded from now on are checked against these rules: unknown keys and
  // sections and values that do not fit are left out with one warning each.
  void setRules(ConfigRules rules);

  bool load(const std::string& path, std::string* error = nullptr);
  bool loadText(std::string_view toml, const std::string& sourceName, std::string* error = nullptr);

  bool has(std::string_view key) const;
  int getInt(std::string_view key, int fallback) const;
  float getFloat(std::string_view key, float fallback) const;
  bool getBool(std::string_view key, bool fallback) const;
  std::string getString(std::string_view key, std::string_view fallback) const;
  std::vector<float> getFloats(std::string_view key) const;
  std::vector<int> getInts(std::string_view key) const;
  std::vector<std::string> getStrings(std::string_view key) const;
  // The keys directly below a table ("input.keys" -> its entries).
  std::vector<std::string> keysOf(std::string_view table) const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace rf
