/*
 * Keeps the best value for each key in a map, with or without a SQLite table behind it.
 * openRecordStore() opens the file, adds the table if needed and loads its rows; from then on
 * find() and all() read the map alone. offer() settles the contest in the map first and writes
 * only a winner to the table, so a failed write still leaves the record standing for the current
 * run.
 */
#include "engine/prefs/RecordStore.hpp"

#include <spdlog/spdlog.h>
#include <sqlite3.h>

#include <cmath>
#include <map>

namespace rf {

namespace {

class MemoryRecordStore : public RecordStore {
 public:
  std::optional<Record> find(std::string_view key) const override {
    const auto it = records_.find(key);
    if (it == records_.end()) return std::nullopt;
    return it->second;
  }
  std::vector<Record> all() const override {
    std::vector<Record> out;
    for (const auto& [key, r] : records_) out.push_back(r);
    return out;
  }
  bool offer(const Record& r) override {
    // A stored NaN or positive infinity could never be beaten, since no value compares greater.
    if (!std::isfinite(r.value) || r.key.empty()) return false;
    const auto it = records_.find(r.key);
    // A tie keeps the older record: with 120 stored, another 120 is refused and 120.5 replaces it,
    // date and replay included.
    if (it != records_.end() && !(r.value > it->second.value)) return false;
    records_.insert_or_assign(r.key, r);
    return true;
  }
  // Bypasses offer(), which in the derived store would write each loaded row straight back to the
  // table.
  void load(Record r) { records_.insert_or_assign(r.key, std::move(r)); }

 private:
  std::map<std::string, Record, std::less<>> records_;
};

const char* const kCreate =
    "CREATE TABLE IF NOT EXISTS records(key TEXT PRIMARY KEY NOT NULL, value REAL NOT NULL,"
    " date TEXT NOT NULL, replay TEXT NOT NULL) WITHOUT ROWID";

std::string text(sqlite3_stmt* s, int col) {
  const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(s, col));
  return t ? std::string(t, static_cast<size_t>(sqlite3_column_bytes(s, col))) : std::string();
}

// Reads go to memory, each kept record is also written through to the table.
class SqliteRecordStore : public MemoryRecordStore {
 public:
  explicit SqliteRecordStore(sqlite3* db) : db_(db) {}
  // sqlite3_close() refuses while a statement is open, so the methods finalize theirs before
  // returning.
  ~SqliteRecordStore() override { sqlite3_close(db_); }

  bool loadAll() {
    sqlite3_stmt* s = nullptr;
    if (sqlite3_prepare_v2(db_, "SELECT key, value, date, replay FROM records", -1, &s, nullptr) != SQLITE_OK)
      return false;
    int rc;
    while ((rc = sqlite3_step(s)) == SQLITE_ROW)
      load({text(s, 0), sqlite3_column_double(s, 1), text(s, 2), text(s, 3)});
    sqlite3_finalize(s);
    // Any other code means the rows stopped early; openRecordStore() then drops the partly filled
    // store.
    return rc == SQLITE_DONE;
  }

  bool offer(const Record& r) override {
    if (!MemoryRecordStore::offer(r)) return false;
    sqlite3_stmt* s = nullptr;
    const char* sql = "INSERT OR REPLACE INTO records(key, value, date, replay) VALUES(?, ?, ?, ?)";
    int rc = sqlite3_prepare_v2(db_, sql, -1, &s, nullptr);
    if (rc == SQLITE_OK) {
      sqlite3_bind_text(s, 1, r.key.data(), static_cast<int>(r.key.size()), SQLITE_TRANSIENT);
      sqlite3_bind_double(s, 2, r.value);
      sqlite3_bind_text(s, 3, r.date.data(), static_cast<int>(r.date.size()), SQLITE_TRANSIENT);
      sqlite3_bind_text(s, 4, r.replay.data(), static_cast<int>(r.replay.size()), SQLITE_TRANSIENT);
      rc = sqlite3_step(s);
    }
    sqlite3_finalize(s);
    if (rc != SQLITE_DONE)
      spdlog::warn("records: '{}' kept for this run only: {}", r.key, sqlite3_errmsg(db_));
    return true;
  }

 private:
  sqlite3* db_;
};

bool holdsPrefs(sqlite3* db) {
  sqlite3_stmt* s = nullptr;
  bool found = false;
  if (sqlite3_prepare_v2(db, "SELECT 1 FROM sqlite_master WHERE type='table' AND name='prefs'", -1, &s,
                         nullptr) == SQLITE_OK)
    found = sqlite3_step(s) == SQLITE_ROW;
  sqlite3_finalize(s);
  return found;
}

}  // namespace

std::unique_ptr<RecordStore> makeMemoryRecordStore() { return std::make_unique<MemoryRecordStore>(); }

std::unique_ptr<RecordStore> openRecordStore(const std::string& path) {
  sqlite3* db = nullptr;
  // Without SQLITE_OPEN_CREATE a missing file is an error here, not a new empty database.
  if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
    spdlog::warn("records: cannot open '{}' ({}); this run's records are not kept", path,
                 db ? sqlite3_errmsg(db) : "no memory");
    // A failed open can still hand back a handle that must be closed; closing null does nothing.
    sqlite3_close(db);
    return makeMemoryRecordStore();
  }
  sqlite3_busy_timeout(db, 2000);
  // The store owns the handle from here on: the fallback below closes it by destroying the store,
  // after the error message has been read.
  auto store = std::make_unique<SqliteRecordStore>(db);
  // Without the preferences beside it, a lone records table would make the
  // preference store take the file for someone else's.
  if (!holdsPrefs(db) || sqlite3_exec(db, kCreate, nullptr, nullptr, nullptr) != SQLITE_OK ||
      !store->loadAll()) {
    spdlog::warn("records: '{}' cannot hold them ({}); this run's records are not kept", path,
                 sqlite3_errmsg(db));
    return makeMemoryRecordStore();
  }
  return store;
}

}  // namespace rf
