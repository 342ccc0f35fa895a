#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/prefs/PrefStore.hpp"

struct sqlite3;
struct sqlite3_stmt;

namespace rf {

// The SQLite file behind the durable store: open and check it, load its rows,
// save changed entries. One table, prefs(key TEXT PRIMARY KEY, type, value);
// a float is kept as its 32-bit pattern in an INTEGER so every bit (NaN and -0
// included) comes back, which SQLite's REAL would not promise.
class PrefDatabase {
 public:
  enum class Status {
    Ok,
    Damaged,      // the file is there but is not a store we can read: move it aside
    Unavailable,  // busy, full, cannot be opened or created: leave it alone
  };
  enum class Access { ReadWrite, ReadOnly };
  struct Opened {
    Status status = Status::Unavailable;
    std::string reason;  // what failed; never holds a stored value
    std::unique_ptr<PrefDatabase> db;
    std::vector<PrefStore::Entry> rows;  // also the readable rows of a damaged file, if any
    std::vector<std::string> skipped;    // why each unreadable row was left out
  };

  // ReadOnly loads the rows and keeps no connection (`db` stays null).
  static Opened open(const std::string& path, Access access = Access::ReadWrite);
  ~PrefDatabase();
  PrefDatabase(const PrefDatabase&) = delete;
  PrefDatabase& operator=(const PrefDatabase&) = delete;

  // Writes the entries in one transaction. On failure the file keeps its last
  // committed state and `why` says what went wrong.
  bool save(const std::vector<PrefStore::Entry>& changed, std::string* why);

 private:
  explicit PrefDatabase(sqlite3* db) : db_(db) {}
  static Opened openReadOnly(const std::string& path);
  static Opened inspect(PrefDatabase* db, bool* fresh);
  static Opened loadRows(PrefDatabase* db);
  bool configure(bool fresh, std::string* why);
  bool exec(const char* sql, std::string* why);
  bool bindEntry(const PrefStore::Entry& e);

  sqlite3* db_ = nullptr;
  sqlite3_stmt* upsert_ = nullptr;
};

}  // namespace rf
