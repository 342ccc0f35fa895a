#pragma once
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace rf {

// One best result: what it was, when, and the replay of the race that set it.
struct Record {
  std::string key;     // what is measured, e.g. "free/desert/distance"
  double value = 0;    // larger is better
  std::string date;    // the local date it was set, "2026-12-24"
  std::string replay;  // the kept replay's file name; empty when none was recorded
};

// The player's records: a table of their own beside the preferences.
class RecordStore {
 public:
  virtual ~RecordStore() = default;
  virtual std::optional<Record> find(std::string_view key) const = 0;
  // Every record, sorted by key.
  virtual std::vector<Record> all() const = 0;
  // Keeps `record` when its key has none yet or it beats the stored value.
  // Returns true when it was kept.
  virtual bool offer(const Record& record) = 0;
};

std::unique_ptr<RecordStore> makeMemoryRecordStore();

// The records table in the preference store's SQLite file at `path`, which the
// preference store has opened (and checked) first. The table is added when the
// file already holds the preferences; otherwise, or when the file cannot be
// used, the records of this run are kept in memory and one log line says so.
std::unique_ptr<RecordStore> openRecordStore(const std::string& path);

}  // namespace rf
