/*
 * Opens the preferences file and picks the store that fits its state: one that saves, one that
 * loads but does not save, or an empty one in memory. openPrefStore() looks at the folder, the
 * kind of file and the access rights before SQLite opens it, because each has its own fallback. In
 * the saving store a setter changes the map and onWrite() notes the key; commit() then writes the
 * noted keys together. The notes are dropped only after a successful save, so a failed one is
 * repeated with the values current by then.
 */
#include <fcntl.h>
#include <spdlog/spdlog.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <set>
#include <system_error>

#include "engine/prefs/MemoryPrefStore.hpp"
#include "engine/prefs/PrefDatabase.hpp"

namespace rf {

namespace fs = std::filesystem;

namespace {

// Memory is the truth; the file gets each frame's writes in one transaction.
class SqlitePrefStore final : public MemoryPrefStore {
 public:
  // The base class does not report the loaded rows as writes, so an unchanged store has nothing to
  // commit.
  SqlitePrefStore(std::string path, PrefDatabase::Opened opened)
      : MemoryPrefStore(std::move(opened.rows)), path_(std::move(path)), db_(std::move(opened.db)) {}
  ~SqlitePrefStore() override { commit(); }

  void commit() override {
    if (dirty_.empty()) return;
    std::vector<Entry> changed;
    changed.reserve(dirty_.size());
    // A key is noted once however often it changed: three setInt() calls in a frame save one row
    // with the last value. find() is not null here, because put() stores the value before calling
    // onWrite() and no key is ever removed.
    for (const auto& key : dirty_) changed.push_back({key, *find(key)});
    std::string why;
    if (!db_->save(changed, &why)) {
      // Kept dirty: the next frame tries again. Said once, not every frame.
      if (!failing_) spdlog::warn("Preferences could not be saved to {} ({}); retrying", path_, why);
      failing_ = true;
      return;
    }
    if (failing_) spdlog::info("Preferences are being saved to {} again", path_);
    failing_ = false;
    dirty_.clear();
  }
  bool savingFails() const override { return failing_; }

 protected:
  void onWrite(const std::string& key) override { dirty_.insert(key); }

 private:
  std::string path_;
  std::unique_ptr<PrefDatabase> db_;
  std::set<std::string, std::less<>> dirty_;
  bool failing_ = false;
};

// Does not follow a link, so a dangling one counts as taken and moveAside() does not rename over
// it.
bool existsAt(const std::string& path) {
  std::error_code ec;
  return fs::exists(fs::symlink_status(path, ec));
}

// Renames the file (and any journal beside it, so a fresh store cannot pick
// up a stale one) to the first free `<path>.damaged-<N>`. Nothing is deleted.
bool moveAside(const std::string& path, std::string* aside, std::string* why) {
  int n = 1;
  while (existsAt(path + ".damaged-" + std::to_string(n))) ++n;
  *aside = path + ".damaged-" + std::to_string(n);
  std::error_code ec;
  fs::rename(path, *aside, ec);
  if (ec) {
    *why = ec.message();
    return false;
  }
  // The suffix goes after the new name, as in prefs.db.damaged-1-wal, because SQLite looks for a
  // log under the database's own name plus -wal.
  for (const char* sidecar : {"-wal", "-shm", "-journal"}) {
    if (existsAt(path + sidecar)) fs::rename(path + sidecar, *aside + sidecar, ec);
  }
  return true;
}

// Whatever was loaded, kept in memory: nothing this run writes reaches a file.
class UnsavedPrefStore final : public MemoryPrefStore {
 public:
  using MemoryPrefStore::MemoryPrefStore;
  bool savingFails() const override { return true; }
};

// This store reports savingFails() as true from the start, unlike the one from
// makeMemoryPrefStore().
std::unique_ptr<PrefStore> inMemory(const std::string& path, const std::string& why) {
  spdlog::error("Preferences cannot be kept in {} ({}); they live in memory for this run only", path, why);
  return std::make_unique<UnsavedPrefStore>();
}

void logSkipped(const std::string& path, const PrefDatabase::Opened& opened) {
  for (const std::string& why : opened.skipped)
    spdlog::warn("Preferences file {}: {}; skipped it and kept the rest", path, why);
}

// Only a file we could open says anything about its contents: one that is not
// a regular file or that we may not read is someone else's business.
std::string whyNotOpenable(const std::string& path) {
  struct stat st {};
  if (stat(path.c_str(), &st) != 0) return "";  // absent: a fresh store
  // Tested before the open below, which on a FIFO would wait for a writer.
  if (!S_ISREG(st.st_mode)) return "it is not a regular file";
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return std::string("it cannot be opened: ") + std::strerror(errno);
  ::close(fd);
  return "";
}

// The folder counts too: SQLite creates its log files beside the database and moveAside() renames
// there. A file that does not exist yet passes on the folder alone.
bool writable(const std::string& path) {
  const fs::path parent = fs::path(path).parent_path();
  const std::string folder = parent.empty() ? "." : parent.string();
  if (access(folder.c_str(), W_OK) != 0) return false;
  return access(path.c_str(), F_OK) != 0 || access(path.c_str(), W_OK) == 0;
}

// The readable rows of a damaged file go into the fresh store that replaces it.
void carryOver(const std::string& path, const std::string& reason, const std::string& aside,
               std::vector<PrefStore::Entry>& rows, PrefDatabase::Opened& fresh) {
  std::string why;
  if (fresh.db->save(rows, &why)) {
    spdlog::warn(
        "Preferences file {} was damaged ({}); kept it as {} and carried its {} saved values into a new file",
        path, reason, aside, rows.size());
  } else {
    spdlog::warn(
        "Preferences file {} was damaged ({}); kept it as {}; its saved values are loaded for this run but "
        "the new file refused them ({})",
        path, reason, aside, why);
  }
  // The new file was loaded while still empty, so the store's memory gets the rows from here,
  // whether or not the save worked.
  fresh.rows = std::move(rows);
}

std::unique_ptr<PrefStore> readOnly(const std::string& path) {
  PrefDatabase::Opened opened = PrefDatabase::open(path, PrefDatabase::Access::ReadOnly);
  if (opened.status != PrefDatabase::Status::Ok) return inMemory(path, "read-only, " + opened.reason);
  logSkipped(path, opened);
  spdlog::warn("Preferences file {} is read-only; saved progress is loaded, nothing new is saved", path);
  return std::make_unique<UnsavedPrefStore>(std::move(opened.rows));
}

}  // namespace

std::unique_ptr<PrefStore> openPrefStore(const std::string& path) {
  std::error_code ec;
  const fs::path parent = fs::path(path).parent_path();
  if (!parent.empty() && !fs::is_directory(parent, ec)) {
    fs::create_directories(parent, ec);
    if (ec) return inMemory(path, "cannot create its folder: " + ec.message());
  }
  if (std::string why = whyNotOpenable(path); !why.empty()) return inMemory(path, why);
  if (!writable(path)) return readOnly(path);
  PrefDatabase::Opened opened = PrefDatabase::open(path);
  if (opened.status == PrefDatabase::Status::Damaged && existsAt(path)) {
    std::string aside, why;
    // A Damaged result holds no connection, so the file is already closed when it is renamed.
    if (!moveAside(path, &aside, &why)) {
      return inMemory(path, opened.reason + "; moving it aside failed: " + why);
    }
    // The second open overwrites the first result, so its reason and rows are taken out and its
    // skipped rows logged before that.
    const std::string reason = opened.reason;
    std::vector<PrefStore::Entry> salvaged = std::move(opened.rows);
    logSkipped(path, opened);
    opened = PrefDatabase::open(path);
    if (!salvaged.empty() && opened.status == PrefDatabase::Status::Ok) {
      carryOver(path, reason, aside, salvaged, opened);
    } else {
      spdlog::warn(
          "Preferences file {} was unreadable ({}); kept it as {} and started with empty preferences", path,
          reason, aside);
    }
  }
  // Reached when the first open was Unavailable, and also when the open after the move failed.
  if (opened.status != PrefDatabase::Status::Ok) return inMemory(path, opened.reason);
  logSkipped(path, opened);
  return std::make_unique<SqlitePrefStore>(path, std::move(opened));
}

}  // namespace rf
