#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace rf {

// A persistent map from case-sensitive keys to a 32-bit int, a 32-bit float or
// a string. A write replaces the key's value (and type) and is seen at once by
// every later read; commit() makes the writes so far durable.
class PrefStore {
 public:
  using Value = std::variant<int32_t, float, std::string>;
  struct Entry {
    std::string key;
    Value value;
  };
  virtual ~PrefStore() = default;

  // A key of another type reads as the default.
  virtual int32_t getInt(std::string_view key, int32_t fallback = 0) const = 0;
  virtual float getFloat(std::string_view key, float fallback = 0.0f) const = 0;
  virtual std::string getString(std::string_view key, std::string_view fallback = "") const = 0;
  virtual bool hasKey(std::string_view key) const = 0;
  virtual void setInt(std::string_view key, int32_t value) = 0;
  virtual void setFloat(std::string_view key, float value) = 0;
  virtual void setString(std::string_view key, std::string_view value) = 0;
  // Every key, sorted by key.
  virtual std::vector<Entry> entries() const = 0;
  // Called at the end of every frame and at exit.
  virtual void commit() {}
  // True while writes are not reaching the disk (full, read-only, kept in
  // memory): the game tells the player that progress cannot be saved.
  virtual bool savingFails() const { return false; }
};

// Kept in memory only: for tests and for a store that could not be opened.
std::unique_ptr<PrefStore> makeMemoryPrefStore();

// Backed by SQLite at `path` (directories are created). A file that opens but
// fails its checks is moved aside (kept, never deleted), one log line says so,
// and the store starts empty; one bad row is skipped and logged, the rest kept.
// A file that cannot be opened is left where it is and the run plays from
// memory; a read-only file or folder loads and plays read-only. Never null.
std::unique_ptr<PrefStore> openPrefStore(const std::string& path);

}  // namespace rf
