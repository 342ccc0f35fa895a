// The analytics store's file: what it keeps, what a report reads back, and a
// file that is not a store.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <chrono>
#include <ctime>
#include <thread>

#include "engine/analytics/EventStore.hpp"
#include "tests/engine/prefs/LogCapture.hpp"
#include "tests/support/TempDir.hpp"

namespace rf::test {
namespace {

// Gives the local calendar date, not the UTC one, as YYYY-MM-DD. The text takes ten characters and
// a NUL, which fits the 16-byte buffer.
std::string today() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char buf[16];
  std::strftime(buf, sizeof buf, "%Y-%m-%d", &local);
  return buf;
}

// One call stands for one run: it opens a store, records the names and destroys the store on
// return, so a caller can read the file straight afterwards. The ASSERT inside needs a void
// function and leaves this helper, not the test that called it.
void keep(const std::string& path, const std::vector<std::string>& names) {
  auto store = openEventStore(path);
  ASSERT_EQ(store->problem(), "");
  for (const auto& n : names) store->record(n);
}  // closing the store writes what is still waiting

// Since it returns a value it must use EXPECT, so a failed read still hands back the report, and
// the checks in the calling test fail after the printed error.
EventReport report(const std::string& path) {
  EventReport r;
  std::string error;
  EXPECT_TRUE(readEventReport(path, r, error)) << error;
  return r;
}

TEST(EventStore, KeepsEveryEventWithItsRunAndTimeAndCountsThemPerDay) {
  TempDir dir;
  const std::string path = dir.file("data/analytics.sqlite3");  // the directory is made
  // Taken before the first record so that it is a lower bound for the smallest stored time.
  const auto before = std::chrono::system_clock::now();
  // Two calls make two sessions, and the repeated name adds up across them: two in the first run
  // and one in the second give the count of 3.
  keep(path, {"time_desert_selected", "gameplay_pause_pressed", "time_desert_selected"});
  keep(path, {"time_desert_selected"});
  const EventReport r = report(path);
  EXPECT_EQ(r.sessions, 2);
  ASSERT_EQ(r.perDay.size(), 2u);
  // The rows of one day come in name order, so the pause event is first although it was recorded
  // second.
  EXPECT_EQ(r.perDay[0].day, today());
  EXPECT_EQ(r.perDay[0].name, "gameplay_pause_pressed");
  EXPECT_EQ(r.perDay[0].count, 1);
  EXPECT_EQ(r.perDay[1].name, "time_desert_selected");
  EXPECT_EQ(r.perDay[1].count, 3);

  // Opens the file with SQLite directly, to check the stored columns rather than what
  // readEventReport makes of them.
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
  sqlite3_stmt* s = nullptr;
  // An aggregate query without GROUP BY yields exactly one row, even from an empty table, so the
  // first step must return SQLITE_ROW.
  ASSERT_EQ(
      sqlite3_prepare_v2(db, "SELECT min(time), count(DISTINCT session), max(length(session)) FROM events",
                         -1, &s, nullptr),
      SQLITE_OK);
  ASSERT_EQ(sqlite3_step(s), SQLITE_ROW);
  // The time column is compared as milliseconds since the epoch. The cast drops the fraction, so
  // the bound can't land later than the moment it was taken.
  const auto since = std::chrono::duration_cast<std::chrono::milliseconds>(before.time_since_epoch()).count();
  EXPECT_GE(sqlite3_column_int64(s, 0), since);
  EXPECT_EQ(sqlite3_column_int(s, 1), 2);
  EXPECT_EQ(sqlite3_column_int(s, 2), 32);
  // The statement has to be finalized first: sqlite3_close refuses to close a connection that
  // still has one.
  sqlite3_finalize(s);
  sqlite3_close(db);
}

// The frame only hands the event over; the writer thread keeps it within a batch period.
TEST(EventStore, EventsReachTheFileWhileTheRunGoesOn) {
  TempDir dir;
  const std::string path = dir.file("analytics.sqlite3");
  // The store stays open to the end of the test, so an event found in the file can't have come
  // from the write at closing.
  auto store = openEventStore(path);
  store->record("gameplay_pause_pressed");
  EventReport r;
  std::string error;
  // Polls up to 100 times at 20 ms, about two seconds, and stops at the first report with a row.
  // Each read must succeed while the store still has the file open.
  for (int i = 0; i < 100 && (r.perDay.empty()); ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    ASSERT_TRUE(readEventReport(path, r, error)) << error;
  }
  ASSERT_EQ(r.perDay.size(), 1u);
  EXPECT_EQ(r.perDay[0].count, 1);
}

TEST(EventStore, AnUnreadableFileIsKeptAsideAndANewStoreStarted) {
  TempDir dir;
  LogCapture log;
  // A block of 4096 'x' bytes lacks the header that SQLite expects, so the file can't be opened as
  // a database.
  const std::string path = dir.write("analytics.sqlite3", std::string(4096, 'x'));
  keep(path, {"gameplay_pause_pressed"});
  EXPECT_EQ(report(path).perDay.size(), 1u);
  // Counts the files set aside and compares their bytes, so both a lost original and a second copy
  // would fail. The part of the name after "damaged-" is left open.
  int aside = 0;
  for (const auto& e : std::filesystem::directory_iterator(dir.root()))
    if (e.path().filename().string().starts_with("analytics.sqlite3.damaged-")) {
      ++aside;
      EXPECT_EQ(readFile(e.path()), std::string(4096, 'x'));
    }
  EXPECT_EQ(aside, 1);
  EXPECT_NE(log.text().find("kept it as"), std::string::npos) << log.text();
}

// A journal left beside the new store would be replayed into it: it belongs
// to the damaged file and goes aside with it.
TEST(EventStore, ADamagedFilesJournalGoesAsideWithIt) {
  TempDir dir;
  LogCapture log;
  const std::string path = dir.write("analytics.sqlite3", std::string(4096, 'x'));
  // SQLite finds a write-ahead log by the database's name plus "-wal", so this one would be taken
  // for the new store's log if it stayed.
  dir.write("analytics.sqlite3-wal", "the old file's journal");
  keep(path, {"gameplay_pause_pressed"});
  EXPECT_EQ(report(path).perDay.size(), 1u);
  int journals = 0;
  for (const auto& e : std::filesystem::directory_iterator(dir.root())) {
    const std::string name = e.path().filename().string();
    // The journal keeps its "-wal" ending under the new name, which tells it from the damaged
    // database beside it.
    if (name.starts_with("analytics.sqlite3.damaged-") && name.ends_with("-wal")) {
      ++journals;
      EXPECT_EQ(readFile(e.path()), "the old file's journal");
    }
  }
  EXPECT_EQ(journals, 1);
}

TEST(EventStore, AStoreThatCannotBeMadeSaysWhyAndTakesEventsWithoutHarm) {
  TempDir dir;
  LogCapture log;
  // A plain file stands where the store's parent directory would go, so the directory can't be
  // created.
  dir.write("blocked", "a file where the directory should be");
  auto store = openEventStore(dir.file("blocked/analytics.sqlite3"));
  // Opening still returns a usable object when it fails: the reason is in problem(), record() must
  // be harmless, and the session id has its usual 32 characters.
  EXPECT_NE(store->problem(), "");
  store->record("gameplay_pause_pressed");
  EXPECT_EQ(store->session().size(), 32u);
}

TEST(EventStore, AReportNeedsAStoreFile) {
  TempDir dir;
  EventReport r;
  std::string error;
  EXPECT_FALSE(readEventReport(dir.file("none.sqlite3"), r, error));
  EXPECT_NE(error.find("no analytics store"), std::string::npos) << error;
  // SQLite accepts a zero-length file as an empty database, so it is the absent table that makes
  // this one fail, with a different message from the missing file above.
  const std::string other = dir.write("other.sqlite3", "");
  EXPECT_FALSE(readEventReport(other, r, error));  // an empty file holds no events table
  EXPECT_NE(error.find("not an analytics store"), std::string::npos) << error;
  EXPECT_EQ(readFile(other), "");  // reading never writes
}

}  // namespace
}  // namespace rf::test
