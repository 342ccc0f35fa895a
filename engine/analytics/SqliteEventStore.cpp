#include <spdlog/spdlog.h>
#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/analytics/EventStore.hpp"

namespace rf {

namespace {

namespace fs = std::filesystem;

const char* const kSchema =
    "CREATE TABLE IF NOT EXISTS events("
    " id INTEGER PRIMARY KEY,"
    " session TEXT NOT NULL,"
    " name TEXT NOT NULL,"
    " time INTEGER NOT NULL);"  // milliseconds since 1970-01-01 UTC
    "CREATE INDEX IF NOT EXISTS events_by_time ON events(time);";

constexpr auto kBatchPeriod = std::chrono::milliseconds(500);

int64_t nowMillis() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

struct Pending {
  std::string name;
  int64_t time;
};

// The text of the first column of every row of `sql`.
int rows(sqlite3* db, const char* sql, std::vector<std::string>& out) {
  sqlite3_stmt* st = nullptr;
  int rc = sqlite3_prepare_v2(db, sql, -1, &st, nullptr);
  while (rc == SQLITE_OK && (rc = sqlite3_step(st)) == SQLITE_ROW) {
    const unsigned char* text = sqlite3_column_text(st, 0);
    out.emplace_back(text ? reinterpret_cast<const char*>(text) : "");
    rc = SQLITE_OK;
  }
  sqlite3_finalize(st);
  return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

// Whether the file is ours before anything is written to it: empty, or with an
// events table of our columns and nothing damaged. `wrong` says what is not.
int checkShape(sqlite3* db, std::string& wrong) {
  std::vector<std::string> columns, tables, check;
  int rc = rows(db, "SELECT name FROM pragma_table_info('events')", columns);
  if (rc == SQLITE_OK) rc = rows(db, "SELECT name FROM sqlite_schema WHERE type = 'table'", tables);
  if (rc == SQLITE_OK) rc = rows(db, "PRAGMA quick_check", check);
  if (rc != SQLITE_OK) return rc;
  if (columns.empty() && !tables.empty()) wrong = "it holds no events table";
  for (const char* column : {"id", "session", "name", "time"})
    if (wrong.empty() && !columns.empty() &&
        std::find(columns.begin(), columns.end(), column) == columns.end())
      wrong = std::string("its events table has no column '") + column + "'";
  if (check != std::vector<std::string>{"ok"})
    wrong = "it fails its integrity check" + (check.empty() ? "" : ": " + check.front());
  return SQLITE_OK;
}

// Looks at a file already there through a read-only connection, which never
// checkpoints or deletes the file's journal, so a damaged file goes aside whole.
int inspect(const std::string& path, std::string& wrong) {
  std::error_code ec;
  if (!fs::is_regular_file(path, ec)) return SQLITE_OK;
  sqlite3* db = nullptr;
  int rc = sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
  if (rc == SQLITE_OK) {
    sqlite3_busy_timeout(db, 2000);
    rc = checkShape(db, wrong);
  }
  sqlite3_close(db);
  return rc;
}

// Opens the file and makes sure it holds our table. Returns null with the
// reason; `damaged` says whether the file itself is unreadable or not ours.
sqlite3* openDatabase(const std::string& path, std::string& why, bool& damaged) {
  sqlite3* db = nullptr;
  std::string wrong;
  int rc = inspect(path, wrong);
  if (rc == SQLITE_OK && wrong.empty())
    rc = sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  if (rc == SQLITE_OK && wrong.empty()) {
    sqlite3_busy_timeout(db, 2000);
    rc = sqlite3_exec(db, "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL;", nullptr, nullptr, nullptr);
    if (rc == SQLITE_OK) rc = sqlite3_exec(db, kSchema, nullptr, nullptr, nullptr);
  }
  if (rc == SQLITE_OK && wrong.empty()) return db;
  const int primary = rc & 0xff;
  why = !wrong.empty() ? wrong : db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
  damaged =
      !wrong.empty() || primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT || primary == SQLITE_FORMAT;
  sqlite3_close(db);
  return nullptr;
}

// Moves the file aside with its journal files, which belong to it: a journal
// left beside a new file would be replayed into it.
std::string moveAside(const std::string& path, std::error_code& ec) {
  const std::string aside = path + ".damaged-" + std::to_string(nowMillis());
  fs::rename(path, aside, ec);
  if (ec) return aside;
  for (const char* journal : {"-wal", "-shm", "-journal"}) {
    std::error_code ignored;
    if (fs::exists(path + journal, ignored)) fs::rename(path + journal, aside + journal, ignored);
  }
  return aside;
}

// Writes events on its own thread, one transaction per batch, so a frame that
// sends an event only appends to a list.
class SqliteEventStore : public EventStore {
 public:
  explicit SqliteEventStore(const std::string& path) : session_(newSessionId()) {
    open(path);
    if (db_) writer_ = std::thread([this] { writeLoop(); });
  }

  ~SqliteEventStore() override {
    {
      std::lock_guard lock(mutex_);
      stopping_ = true;
    }
    wake_.notify_one();
    if (writer_.joinable()) writer_.join();
    sqlite3_finalize(insert_);
    sqlite3_close(db_);
  }

  void record(std::string_view name) override {
    {
      std::lock_guard lock(mutex_);
      if (!db_) return;  // problem() says why
      pending_.push_back({std::string(name), nowMillis()});
    }
  }

  std::string problem() const override {
    std::lock_guard lock(mutex_);
    return problem_;
  }

  const std::string& session() const override { return session_; }

 private:
  void open(const std::string& path) {
    std::error_code ec;
    fs::create_directories(fs::path(path).parent_path(), ec);
    bool damaged = false;
    std::string why;
    db_ = openDatabase(path, why, damaged);
    if (!db_ && damaged) {
      // Never lose what is there: keep the unreadable file beside the new one.
      const std::string aside = moveAside(path, ec);
      if (ec) {
        why += "; it cannot be moved aside: " + ec.message();
      } else {
        spdlog::warn("the analytics store {} could not be read ({}); kept it as {} and started a new one",
                     path, why, aside);
        db_ = openDatabase(path, why, damaged);
      }
    }
    if (db_ && sqlite3_prepare_v2(db_, "INSERT INTO events(session, name, time) VALUES(?, ?, ?)", -1,
                                  &insert_, nullptr) != SQLITE_OK) {
      why = sqlite3_errmsg(db_);
      sqlite3_close(db_);
      db_ = nullptr;
    }
    if (!db_) {
      problem_ = "cannot keep events in " + path + ": " + why;
      spdlog::warn("{}", problem_);
    }
  }

  void writeLoop() {
    std::unique_lock lock(mutex_);
    for (;;) {
      wake_.wait_for(lock, kBatchPeriod, [this] { return stopping_; });
      std::vector<Pending> batch;
      batch.swap(pending_);
      const bool last = stopping_;
      lock.unlock();
      if (!batch.empty()) write(batch);
      lock.lock();
      if (last && pending_.empty()) return;
    }
  }

  void write(const std::vector<Pending>& batch) {
    sqlite3_exec(db_, "BEGIN", nullptr, nullptr, nullptr);
    bool ok = true;
    for (const Pending& e : batch) {
      sqlite3_bind_text(insert_, 1, session_.c_str(), -1, SQLITE_TRANSIENT);
      sqlite3_bind_text(insert_, 2, e.name.c_str(), static_cast<int>(e.name.size()), SQLITE_TRANSIENT);
      sqlite3_bind_int64(insert_, 3, e.time);
      ok = sqlite3_step(insert_) == SQLITE_DONE && ok;
      sqlite3_reset(insert_);
    }
    if (ok && sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK) return;
    const std::string why = sqlite3_errmsg(db_);
    sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    std::lock_guard lock(mutex_);
    problem_ = "could not write " + std::to_string(batch.size()) + " analytics events: " + why;
    spdlog::warn("{}", problem_);
  }

  const std::string session_;
  sqlite3* db_ = nullptr;
  sqlite3_stmt* insert_ = nullptr;  // used only by the writer thread after start-up
  mutable std::mutex mutex_;
  std::condition_variable wake_;
  std::vector<Pending> pending_;
  std::string problem_;
  bool stopping_ = false;
  std::thread writer_;
};

}  // namespace

std::unique_ptr<EventStore> openEventStore(const std::string& path) {
  return std::make_unique<SqliteEventStore>(path);
}

}  // namespace rf
