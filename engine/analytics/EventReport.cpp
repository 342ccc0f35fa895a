/*
 * Reads a store file into a per-day, per-name tally plus a count of distinct sessions. The path is
 * checked first, then the file is opened read-only and two queries run in turn. Small owner
 * structs close the connection and statements on each return path.
 */
#include <sqlite3.h>

#include <filesystem>

#include "engine/analytics/EventStore.hpp"

namespace rf {

namespace {

struct Db {
  sqlite3* db = nullptr;
  // A failed open can still leave a handle, which needs closing too; closing null does nothing.
  ~Db() { sqlite3_close(db); }
};
struct Stmt {
  sqlite3_stmt* s = nullptr;
  ~Stmt() { sqlite3_finalize(s); }
};

std::string text(sqlite3_stmt* s, int column) {
  const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(s, column));
  // A NULL column reads as an empty string.
  return t ? std::string(t, static_cast<size_t>(sqlite3_column_bytes(s, column))) : std::string();
}

}  // namespace

// Read-only, so a report never creates or changes a store.
bool readEventReport(const std::string& path, EventReport& out, std::string& error) {
  std::error_code ec;
  if (!std::filesystem::exists(path, ec)) {
    error = "no analytics store at " + path;
    return false;
  }
  Db db;
  if (sqlite3_open_v2(path.c_str(), &db.db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
    error = path + ": " + (db.db ? sqlite3_errmsg(db.db) : "cannot open");
    return false;
  }
  sqlite3_busy_timeout(db.db, 2000);
  // Declared after `db`, so it is finalized first; sqlite3_close refuses a connection with live
  // statements.
  Stmt rows;
  const char* sql =
      "SELECT date(time / 1000, 'unixepoch', 'localtime') AS day, name, count(*) FROM events"
      " GROUP BY day, name ORDER BY day, name";
  if (sqlite3_prepare_v2(db.db, sql, -1, &rows.s, nullptr) != SQLITE_OK) {
    error = path + " is not an analytics store: " + sqlite3_errmsg(db.db);
    return false;
  }
  // Cleared only once the query compiles, so earlier failures leave the caller's report as it was.
  out = {};
  int rc;
  while ((rc = sqlite3_step(rows.s)) == SQLITE_ROW)
    out.perDay.push_back({text(rows.s, 0), text(rows.s, 1), sqlite3_column_int64(rows.s, 2)});
  if (rc != SQLITE_DONE) {
    error = path + ": " + sqlite3_errmsg(db.db);
    return false;
  }
  Stmt sessions;
  if (sqlite3_prepare_v2(db.db, "SELECT count(DISTINCT session) FROM events", -1, &sessions.s, nullptr) ==
          SQLITE_OK &&
      sqlite3_step(sessions.s) == SQLITE_ROW)
    out.sessions = sqlite3_column_int64(sessions.s, 0);
  return true;
}

}  // namespace rf
