#include "engine/prefs/PrefDatabase.hpp"

#include <sqlite3.h>
#include <unistd.h>

#include <bit>
#include <cstdio>
#include <limits>

namespace rf {

namespace {

enum ValueType : int { kInt = 0, kFloat = 1, kString = 2 };

const char* const kCreate =
    "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value) WITHOUT ROWID;"
    "PRAGMA user_version = 1;";

// Codes that say the file itself is not a readable store. Anything else
// (busy, locked, cannot open, read-only, disk full, out of memory) is about
// the surroundings, and the file is left where it is.
bool meansDamaged(int rc) {
  switch (rc & 0xff) {
    case SQLITE_NOTADB:
    case SQLITE_CORRUPT:
    case SQLITE_FORMAT:
    case SQLITE_SCHEMA:
      return true;
    case SQLITE_IOERR:
      return rc == SQLITE_IOERR_SHORT_READ;
    default:
      return false;
  }
}

PrefDatabase::Opened failure(int rc, std::string reason) {
  PrefDatabase::Opened out;
  // A header naming a file format SQLite does not know comes as a plain error;
  // the file opened, so its bytes are what is wrong.
  const bool badFormat =
      (rc & 0xff) == SQLITE_ERROR && reason.find("unsupported file format") != std::string::npos;
  out.status =
      meansDamaged(rc) || badFormat ? PrefDatabase::Status::Damaged : PrefDatabase::Status::Unavailable;
  out.reason = std::move(reason);
  return out;
}

PrefDatabase::Opened damaged(std::string reason) {
  PrefDatabase::Opened out;
  out.status = PrefDatabase::Status::Damaged;
  out.reason = std::move(reason);
  return out;
}

// A statement that finalizes itself.
struct Stmt {
  sqlite3_stmt* s = nullptr;
  ~Stmt() { sqlite3_finalize(s); }
  int prepare(sqlite3* db, const char* sql) { return sqlite3_prepare_v2(db, sql, -1, &s, nullptr); }
};

std::string columnText(sqlite3_stmt* s, int col) {
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(s, col));
  return text ? std::string(text, static_cast<size_t>(sqlite3_column_bytes(s, col))) : std::string();
}

// Runs a pragma that answers with one text row and returns that row.
int pragmaText(sqlite3* db, const char* sql, std::string* out) {
  Stmt st;
  int rc = st.prepare(db, sql);
  if (rc != SQLITE_OK) return rc;
  rc = sqlite3_step(st.s);
  if (rc == SQLITE_ROW) {
    *out = columnText(st.s, 0);
    return SQLITE_OK;
  }
  return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

// The table is ours when it has exactly key, type, value with key as the key.
bool schemaMatches(sqlite3* db, int* rc) {
  Stmt st;
  *rc = st.prepare(db, "PRAGMA table_info(prefs)");
  if (*rc != SQLITE_OK) return false;
  const char* const names[] = {"key", "type", "value"};
  int count = 0;
  bool matches = true;
  while ((*rc = sqlite3_step(st.s)) == SQLITE_ROW) {
    const bool isKey = sqlite3_column_int(st.s, 5) != 0;
    matches = matches && count < 3 && columnText(st.s, 1) == names[count] && isKey == (count == 0);
    ++count;
  }
  if (*rc != SQLITE_DONE) return false;
  *rc = SQLITE_OK;
  return matches && count == 3;
}

bool decodeRow(sqlite3_stmt* s, PrefStore::Entry* e) {
  if (sqlite3_column_type(s, 0) != SQLITE_TEXT || sqlite3_column_type(s, 1) != SQLITE_INTEGER) return false;
  e->key = columnText(s, 0);
  const int valueType = sqlite3_column_type(s, 2);
  const sqlite3_int64 type = sqlite3_column_int64(s, 1);
  if (type == kString) {
    if (valueType != SQLITE_TEXT) return false;
    e->value = columnText(s, 2);
    return true;
  }
  if (valueType != SQLITE_INTEGER) return false;
  const sqlite3_int64 v = sqlite3_column_int64(s, 2);
  if (type == kInt && v >= std::numeric_limits<int32_t>::min() && v <= std::numeric_limits<int32_t>::max()) {
    e->value = static_cast<int32_t>(v);
    return true;
  }
  if (type == kFloat && v >= 0 && v <= std::numeric_limits<uint32_t>::max()) {
    e->value = std::bit_cast<float>(static_cast<uint32_t>(v));
    return true;
  }
  return false;
}

// The key of a row for a log line: printable ASCII, at most 40 characters.
std::string printableKey(sqlite3_stmt* s) {
  if (sqlite3_column_type(s, 0) != SQLITE_TEXT) return "that is not text";
  std::string key;
  for (char c : columnText(s, 0).substr(0, 40)) key.push_back(c >= ' ' && c < 0x7f ? c : '?');
  return "'" + key + "'";
}

// A path as an SQLite URI: the characters a URI gives meaning to are escaped.
std::string fileUri(const std::string& path, const char* query) {
  std::string uri = "file:";
  for (unsigned char c : path) {
    if (c == '%' || c == '?' || c == '#' || c < ' ') {
      char hex[4];
      std::snprintf(hex, sizeof hex, "%%%02X", c);
      uri += hex;
    } else {
      uri.push_back(static_cast<char>(c));
    }
  }
  return uri + "?" + query;
}

}  // namespace

PrefDatabase::~PrefDatabase() {
  sqlite3_finalize(upsert_);
  sqlite3_close_v2(db_);
}

bool PrefDatabase::exec(const char* sql, std::string* why) {
  char* msg = nullptr;
  const int rc = sqlite3_exec(db_, sql, nullptr, nullptr, &msg);
  if (rc != SQLITE_OK && why) *why = msg ? msg : sqlite3_errstr(rc);
  sqlite3_free(msg);
  return rc == SQLITE_OK;
}

// A file or folder we may not write: read what it holds, change nothing. A
// store in WAL mode needs its shared-memory file; without one, and when no
// log of newer commits lies beside it, the main file alone is the whole store.
PrefDatabase::Opened PrefDatabase::openReadOnly(const std::string& path) {
  Opened out;
  for (const char* query : {"mode=ro", "immutable=1"}) {
    if (std::string(query) == "immutable=1" && access((path + "-wal").c_str(), F_OK) == 0) break;
    sqlite3* raw = nullptr;
    const int rc =
        sqlite3_open_v2(fileUri(path, query).c_str(), &raw, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
    std::unique_ptr<PrefDatabase> db(new PrefDatabase(raw));
    if (rc != SQLITE_OK) {
      out = failure(rc, raw ? sqlite3_errmsg(raw) : sqlite3_errstr(rc));
      continue;
    }
    sqlite3_extended_result_codes(raw, 1);
    bool fresh = false;
    out = inspect(db.get(), &fresh);
    if (out.status == Status::Ok && !fresh) out = loadRows(db.get());
    if (out.status != Status::Unavailable) return out;
  }
  return out;
}

PrefDatabase::Opened PrefDatabase::open(const std::string& path, Access access) {
  if (access == Access::ReadOnly) return openReadOnly(path);
  sqlite3* raw = nullptr;
  const int rc = sqlite3_open_v2(path.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  std::unique_ptr<PrefDatabase> db(new PrefDatabase(raw));
  if (rc != SQLITE_OK) return failure(rc, raw ? sqlite3_errmsg(raw) : sqlite3_errstr(rc));
  sqlite3_extended_result_codes(raw, 1);
  sqlite3_busy_timeout(raw, 250);
  // Everything is read and checked before anything is written, so a file
  // that turns out to be damaged is moved aside exactly as it was found.
  bool fresh = false;
  Opened out = inspect(db.get(), &fresh);
  if (out.status != Status::Ok) return out;
  if (!fresh) {
    out = loadRows(db.get());
    if (out.status != Status::Ok) return out;
  }
  // A header naming a write format SQLite does not know opens for reading
  // only: every save would fail. Such a file is damaged, but its rows are
  // good, so they go with the answer to be carried into a fresh store.
  if (sqlite3_db_readonly(raw, "main") == 1) {
    Opened salvaged = damaged("its header allows reading but not writing");
    salvaged.rows = std::move(out.rows);
    salvaged.skipped = std::move(out.skipped);
    return salvaged;
  }
  std::string why;
  if (!db->configure(fresh, &why)) return failure(sqlite3_extended_errcode(raw), why);
  out.db = std::move(db);
  return out;
}

PrefDatabase::Opened PrefDatabase::inspect(PrefDatabase* db, bool* fresh) {
  sqlite3* raw = db->db_;
  std::string answer;
  int rc = pragmaText(raw, "PRAGMA quick_check", &answer);
  if (rc != SQLITE_OK) return failure(rc, sqlite3_errmsg(raw));
  if (answer != "ok") return damaged("integrity check failed: " + answer);
  if ((rc = pragmaText(raw, "SELECT count(*) FROM sqlite_master", &answer)) != SQLITE_OK) {
    return failure(rc, sqlite3_errmsg(raw));
  }
  *fresh = answer == "0";
  if (!*fresh && !schemaMatches(raw, &rc)) {
    if (rc != SQLITE_OK) return failure(rc, sqlite3_errmsg(raw));
    return damaged("it does not hold a preferences table of the expected shape");
  }
  Opened out;
  out.status = Status::Ok;
  return out;
}

PrefDatabase::Opened PrefDatabase::loadRows(PrefDatabase* db) {
  Opened out;
  Stmt st;
  int rc = st.prepare(db->db_, "SELECT key, type, value FROM prefs");
  if (rc != SQLITE_OK) return failure(rc, sqlite3_errmsg(db->db_));
  // One bad row costs that row only: the rest of the progress is kept.
  for (int row = 1; (rc = sqlite3_step(st.s)) == SQLITE_ROW; ++row) {
    PrefStore::Entry e;
    if (decodeRow(st.s, &e)) {
      out.rows.push_back(std::move(e));
    } else {
      out.skipped.push_back("row " + std::to_string(row) + " (key " + printableKey(st.s) +
                            ") has a type or value it cannot hold");
    }
  }
  if (rc != SQLITE_DONE) return failure(rc, sqlite3_errmsg(db->db_));
  out.status = Status::Ok;
  return out;
}

bool PrefDatabase::configure(bool fresh, std::string* why) {
  // WAL with synchronous=NORMAL: a killed process loses nothing committed and
  // a power cut can at worst lose the newest commits, never corrupt the file;
  // and the end-of-frame commit does not wait for the disk. Where WAL is not
  // available the rollback journal needs FULL for the same promise.
  std::string mode;
  if (pragmaText(db_, "PRAGMA journal_mode=WAL", &mode) != SQLITE_OK) {
    *why = sqlite3_errmsg(db_);
    return false;
  }
  if (!exec(mode == "wal" ? "PRAGMA synchronous=NORMAL" : "PRAGMA synchronous=FULL", why)) return false;
  if (fresh && !exec(kCreate, why)) return false;
  const int rc = sqlite3_prepare_v2(db_, "INSERT OR REPLACE INTO prefs(key, type, value) VALUES(?1, ?2, ?3)",
                                    -1, &upsert_, nullptr);
  if (rc != SQLITE_OK) *why = sqlite3_errmsg(db_);
  return rc == SQLITE_OK;
}

bool PrefDatabase::bindEntry(const PrefStore::Entry& e) {
  sqlite3_reset(upsert_);
  sqlite3_clear_bindings(upsert_);
  int rc = sqlite3_bind_text64(upsert_, 1, e.key.data(), e.key.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
  if (const auto* i = std::get_if<int32_t>(&e.value)) {
    rc |= sqlite3_bind_int(upsert_, 2, kInt);
    rc |= sqlite3_bind_int64(upsert_, 3, *i);
  } else if (const auto* f = std::get_if<float>(&e.value)) {
    rc |= sqlite3_bind_int(upsert_, 2, kFloat);
    rc |= sqlite3_bind_int64(upsert_, 3, std::bit_cast<uint32_t>(*f));
  } else {
    const auto& s = std::get<std::string>(e.value);
    rc |= sqlite3_bind_int(upsert_, 2, kString);
    rc |= sqlite3_bind_text64(upsert_, 3, s.data(), s.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
  }
  return rc == SQLITE_OK;
}

bool PrefDatabase::save(const std::vector<PrefStore::Entry>& changed, std::string* why) {
  if (!exec("BEGIN IMMEDIATE", why)) return false;
  for (const auto& e : changed) {
    if (!bindEntry(e) || sqlite3_step(upsert_) != SQLITE_DONE) {
      if (why) *why = sqlite3_errmsg(db_);
      sqlite3_reset(upsert_);
      exec("ROLLBACK", nullptr);
      return false;
    }
  }
  sqlite3_reset(upsert_);
  if (exec("COMMIT", why)) return true;
  exec("ROLLBACK", nullptr);
  return false;
}

}  // namespace rf
