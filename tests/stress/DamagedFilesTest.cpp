// Damaged and unusable files met by a real run of the game: each case with
// the line the player's log gets and what the run keeps. A player's progress
// is never deleted; a file is only ever moved aside when it opens and fails
// its checks.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

#include "engine/prefs/PrefStore.hpp"
#include "tests/stress/StressRun.hpp"
#include "tests/support/CaseName.hpp"

namespace rf {
namespace {

namespace fs = std::filesystem;
using test::Json;
using test::StressRun;

// A store with saved progress, written by the game's own store.
void savedProgress(const std::string& data) {
  auto store = openPrefStore((fs::path(data) / "prefs.sqlite3").string());
  store->setInt("coins", 4200);
  store->setInt("levelstime", 12);
  store->setString("playername", "Ann");
  // The filler adds 300 times 40, or 12000, bytes of values, so that cutting the file in half
  // takes away real content.
  for (int i = 0; i < 300; ++i) store->setString("filler" + std::to_string(i), std::string(40, 'x'));
}

// Writes the database through SQLite directly, which lets a case have tables and rows of its own
// choosing. The folder is made first because sqlite3_open creates a missing file but not a missing
// folder.
void sql(const std::string& data, const std::string& statements) {
  fs::create_directories(data);
  sqlite3* db = nullptr;
  sqlite3_open((fs::path(data) / "prefs.sqlite3").c_str(), &db);
  sqlite3_exec(db, statements.c_str(), nullptr, nullptr, nullptr);
  sqlite3_close(db);
}

void bytes(const std::string& data, const std::string& content) {
  fs::create_directories(data);
  // The stream is a temporary, so it is flushed and closed at the end of this statement, before
  // the game is started.
  std::ofstream(fs::path(data) / "prefs.sqlite3", std::ios::binary) << content;
}

// One kind of damage. make prepares the data directory before the run; afterwards kept judges both
// the preferences the game dumped and the files left on disk.
struct Case {
  const char* name;
  std::function<void(const StressRun&)> make;
  const char* line;  // expected on stderr; "" for a silent run
  std::function<bool(const Json& prefs, const StressRun&)> kept;
  // Root is not held back by mode bits, so a case built on chmod proves something only when the
  // game runs as an ordinary user.
  bool unprivileged = false;  // file modes must hold
};

// GoogleTest finds this by argument type, so it must stay in the namespace of Case; failures then
// show the case's name instead of raw bytes.
void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

// The numbers are those savedProgress writes. A missing key reads as 0 and so counts as lost.
bool progressKept(const Json& prefs, const StressRun&) {
  return prefs.value("coins", 0) == 4200 && prefs.value("levelstime", 0) == 12;
}
// Two signs are needed: the old progress is gone from the running game, and the old file still
// exists under its new name. Every case has a fresh StressRun, so the first file moved aside has
// number 1.
bool movedAside(const Json& prefs, const StressRun& r) {
  return !prefs.contains("levelstime") && fs::exists(r.path("data/prefs.sqlite3.damaged-1"));
}
bool leftAlone(const Json&, const StressRun& r) {
  return !fs::exists(r.path("data/prefs.sqlite3.damaged-1"));
}

// The table shape the store accepts, so that in ABadRow only the row itself can be at fault.
const char* const kTable =
    "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value) WITHOUT ROWID;";

std::vector<Case> cases() {
  return {
      {"Healthy", [](const StressRun& r) { savedProgress(r.data()); }, "", progressKept},
      {"ZeroLength", [](const StressRun& r) { bytes(r.data(), ""); }, "",
       [](const Json& p, const StressRun& r) { return !p.contains("coins") && leftAlone(p, r); }},
      {"Truncated",
       [](const StressRun& r) {
         savedProgress(r.data());
         // The cut keeps the start of the file, where SQLite has its header, so the file still
         // begins like a database but lacks pages it refers to.
         const fs::path f = r.path("data/prefs.sqlite3");
         fs::resize_file(f, fs::file_size(f) / 2);
       },
       "was unreadable", movedAside},
      {"Garbage", [](const StressRun& r) { bytes(r.data(), std::string(5000, '\x5a')); }, "was unreadable",
       movedAside},
      {"WrongSchema", [](const StressRun& r) { sql(r.data(), "CREATE TABLE prefs(name TEXT, v INTEGER);"); },
       "does not hold a preferences table of the expected shape", movedAside},
      {"ABadRow",
       [](const StressRun& r) {
         // The two rows of type 0 are good and must load as 4200 and 12; only 'pw', with type 7,
         // is skipped. One bad row is not a reason to move the whole file aside.
         sql(r.data(), std::string(kTable) +
                           "INSERT INTO prefs VALUES('coins',0,4200),('levelstime',0,12),('pw',7,'x');");
       },
       "(key 'pw') has a type or value it cannot hold; skipped it and kept the rest",
       [](const Json& p, const StressRun& r) { return progressKept(p, r) && leftAlone(p, r); }},
      {"Unreadable",
       [](const StressRun& r) {
         // The content is healthy and only the mode forbids opening it, so the file has to stay
         // where it is.
         savedProgress(r.data());
         chmod(r.file("data/prefs.sqlite3").c_str(), 0000);
       },
       "(it cannot be opened: Permission denied); they live in memory for this run only", leftAlone, true},
      {"ReadOnlyFile",
       [](const StressRun& r) {
         savedProgress(r.data());
         // The folder is opened to everyone, which leaves the file's own mode as the only thing
         // that prevents saving.
         chmod(r.file("data").c_str(), 0777);
         chmod(r.file("data/prefs.sqlite3").c_str(), 0444);
       },
       "is read-only; saved progress is loaded, nothing new is saved", progressKept, true},
      {"ReadOnlyFolder",
       [](const StressRun& r) {
         savedProgress(r.data());
         // The reverse of ReadOnlyFile: the file may be written but the folder may not. SQLite
         // needs to create a journal beside the database to write, so the store is read-only here
         // too.
         chmod(r.file("data/prefs.sqlite3").c_str(), 0666);
         chmod(r.file("data").c_str(), 0555);
       },
       "is read-only; saved progress is loaded, nothing new is saved", progressKept, true},
      {"DirectoryInItsPlace",
       [](const StressRun& r) { fs::create_directories(r.path("data/prefs.sqlite3/x")); },
       "(it is not a regular file); they live in memory for this run only",
       [](const Json& p, const StressRun& r) {
         // The inner folder x must survive, which shows that the directory was neither emptied nor
         // replaced.
         return leftAlone(p, r) && fs::is_directory(r.path("data/prefs.sqlite3/x"));
       }},
  };
}

class DamagedFiles : public ::testing::TestWithParam<Case> {};

// Damages the directory, plays a short real race on it, then compares the log, the dump and the
// files with the case. The exit code must be 0 in each case, since a bad store is no reason to
// stop the game.
TEST_P(DamagedFiles, SayWhatHappenedAndKeepWhatCanBeKept) {
  const Case& c = GetParam();
  if (c.unprivileged && !test::unprivilegedCanRun())
    GTEST_SKIP() << "the unprivileged user cannot run the game here";
  StressRun r;
  c.make(r);
  const auto run =
      r.run({"--race", "time:desert:1:0", "--seconds", "2", "--dump", r.file("d.json")}, c.unprivileged);
  // ReadOnlyFolder leaves the folder at mode 0555, and its files cannot be removed until the owner
  // may write again. This comes before the checks because a failed ASSERT leaves the test at once.
  fs::permissions(r.path("data"), fs::perms::owner_all, fs::perm_options::add);
  EXPECT_EQ(run.code, 0) << run.err;
  if (*c.line == '\0') {
    // Looks for the bare word, so that a different complaint about the store fails a silent case
    // too.
    EXPECT_EQ(run.err.find("Preferences"), std::string::npos) << run.err;
  } else {
    EXPECT_NE(run.err.find(c.line), std::string::npos) << run.err;
  }
  const Json d = r.dump("d.json");
  ASSERT_TRUE(d.contains("prefs")) << "no dump";
  EXPECT_TRUE(c.kept(d["prefs"], r)) << d["prefs"].dump();
}

INSTANTIATE_TEST_SUITE_P(Prefs, DamagedFiles, ::testing::ValuesIn(cases()), test::byName);

// The analytics store beside the preferences: a damaged one is moved aside
// (never deleted) and a new one started, one that cannot be opened is left
// alone; either way the game says so once, plays on, and the preferences are
// not touched.
struct AnalyticsCase {
  const char* name;
  std::function<void(const StressRun&)> make;
  const char* line;
  // Picks the checks at the end of the test: true for a file that opens but cannot be used, false
  // for one that cannot be opened at all.
  bool movedAside;
  bool unprivileged = false;
};

void PrintTo(const AnalyticsCase& c, std::ostream* os) { *os << c.name; }

std::string analyticsFile(const StressRun& r) { return r.file("data/analytics.sqlite3"); }

// Unlike sql(), this does not create the folder; the test calls savedProgress before make, so it
// is there by then.
void analyticsSql(const StressRun& r, const std::string& statements) {
  sqlite3* db = nullptr;
  sqlite3_open(analyticsFile(r).c_str(), &db);
  sqlite3_exec(db, statements.c_str(), nullptr, nullptr, nullptr);
  sqlite3_close(db);
}

// The recursive query counts x from 1 to 20000 and inserts 'event1' to 'event20000' with x as the
// time. Table and index are well formed, so a case that uses them is broken only by what it does
// next.
const char* const kManyEvents =
    "CREATE TABLE events(id INTEGER PRIMARY KEY, session TEXT NOT NULL, name TEXT NOT NULL, time INTEGER "
    "NOT NULL); CREATE INDEX events_by_time ON events(time);"
    "WITH RECURSIVE n(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM n WHERE x < 20000) "
    "INSERT INTO events(session, name, time) SELECT 'run', 'event' || x, x FROM n;";

std::vector<AnalyticsCase> analyticsCases() {
  return {
      {"Truncated",
       [](const StressRun& r) {
         analyticsSql(r, kManyEvents);
         fs::resize_file(analyticsFile(r), fs::file_size(analyticsFile(r)) / 2);
       },
       "could not be read (", true},
      {"Garbage", [](const StressRun& r) { std::ofstream(analyticsFile(r)) << std::string(5000, '\x5a'); },
       "could not be read (file is not a database)", true},
      {"WrongSchema", [](const StressRun& r) { analyticsSql(r, "CREATE TABLE events(what TEXT);"); },
       "could not be read (its events table has no column 'id')", true},
      {"AnotherProgramsFile", [](const StressRun& r) { analyticsSql(r, "CREATE TABLE notes(body TEXT);"); },
       "could not be read (it holds no events table)", true},
      {"Unreadable",
       [](const StressRun& r) {
         // A sound store with every mode bit taken away: it cannot be opened, so it cannot be
         // judged damaged either.
         analyticsSql(r, kManyEvents);
         chmod(analyticsFile(r).c_str(), 0000);
       },
       "cannot keep events in", false, true},
      {"DirectoryInItsPlace", [](const StressRun& r) { fs::create_directories(analyticsFile(r) + "/x"); },
       "cannot keep events in", false},
  };
}

// Counts lines, not occurrences: a line that has the word in both its message and a file path adds
// one.
size_t linesWith(const std::string& text, const std::string& what) {
  std::istringstream lines(text);
  size_t n = 0;
  for (std::string line; std::getline(lines, line);) n += line.find(what) != std::string::npos;
  return n;
}

// The files of the data directory whose names start with `prefix`.
std::vector<fs::path> filesStarting(const StressRun& r, const std::string& prefix) {
  // Directory order is unspecified, so callers use only the count, or the first entry once they
  // know there is just one.
  std::vector<fs::path> out;
  for (const auto& e : fs::directory_iterator(r.path("data")))
    if (e.path().filename().string().starts_with(prefix)) out.push_back(e.path());
  return out;
}

class DamagedAnalytics : public ::testing::TestWithParam<AnalyticsCase> {};

// Puts healthy preferences next to a broken analytics store and checks that the trouble stays with
// the second. The last part splits on movedAside: either one file aside and a new store, or the
// old file still in place.
TEST_P(DamagedAnalytics, IsMovedAsideOrLeftAloneAndThePreferencesAreUntouched) {
  const AnalyticsCase& c = GetParam();
  if (c.unprivileged && !test::unprivilegedCanRun())
    GTEST_SKIP() << "the unprivileged user cannot run the game here";
  StressRun r;
  savedProgress(r.data());
  // The game may run as another user here. Without write access to the folder and the file it
  // would report read-only preferences, and the check for a log without "Preferences" would fail.
  chmod(r.file("data").c_str(), 0777);
  chmod(r.file("data/prefs.sqlite3").c_str(), 0666);
  c.make(r);
  // Taken after the damage and before the run, to compare byte for byte with the file moved aside
  // or left in place. A directory has no bytes to read, so it is passed over.
  const std::string before = fs::is_regular_file(analyticsFile(r)) ? test::readFile(analyticsFile(r)) : "";
  const auto run =
      r.run({"--race", "time:desert:1:0", "--seconds", "2", "--dump", r.file("d.json")}, c.unprivileged);
  fs::permissions(r.path("data"), fs::perms::owner_all, fs::perm_options::add);
  EXPECT_EQ(run.code, 0) << run.err;
  EXPECT_EQ(linesWith(run.err, "analytics"), 1u) << "said once: " << run.err;
  EXPECT_NE(run.err.find(c.line), std::string::npos) << run.err;
  EXPECT_EQ(run.err.find("Preferences"), std::string::npos) << run.err;
  const Json d = r.dump("d.json");
  ASSERT_TRUE(d.contains("prefs")) << "no dump";
  EXPECT_TRUE(progressKept(d["prefs"], r)) << d["prefs"].dump();
  // The prefix has no number, so a preferences file moved aside under any number is caught.
  EXPECT_TRUE(filesStarting(r, "prefs.sqlite3.damaged").empty());
  const std::vector<fs::path> aside = filesStarting(r, "analytics.sqlite3.damaged-");
  if (c.movedAside) {
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(test::readFile(aside[0]), before) << "the damaged file is kept as it was";
    sqlite3* db = nullptr;
    // Read-only mode will not create a missing file, so the check cannot itself make the store it
    // looks for. SQLite may put off reading the file until the first query, hence the count that
    // follows.
    ASSERT_EQ(sqlite3_open_v2(analyticsFile(r).c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(db, "SELECT count(*) FROM events", nullptr, nullptr, nullptr), SQLITE_OK)
        << "a new store took its place";
    sqlite3_close(db);
  } else {
    EXPECT_TRUE(aside.empty());
    // Unreadable left the file at mode 0000; reading has to be allowed again before its bytes are
    // compared.
    chmod(analyticsFile(r).c_str(), 0644);
    if (!fs::is_directory(analyticsFile(r))) {
      EXPECT_EQ(test::readFile(analyticsFile(r)), before) << "left alone";
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Analytics, DamagedAnalytics, ::testing::ValuesIn(analyticsCases()), test::byName);

// The player's configuration file: each bad value is named once with its
// line, the shipped value plays, and the run goes on.
struct ConfigCase {
  // One configuration file and its outcome. The log text in line starts with the number of the
  // offending line in toml, and field is looked up in the dumped PlayerMove object.
  const char* name;
  const char* toml;
  const char* line;   // "" for a silent run
  const char* field;  // a PlayerMove field in the race, with the value the race must use
  double value;
};

void PrintTo(const ConfigCase& c, std::ostream* os) { *os << c.name; }

class DamagedConfig : public ::testing::TestWithParam<ConfigCase> {};

// Writes the player's file, runs a one-second race and reads the value in use from the dump, so it
// tests what the race really got and not just what was logged.
TEST_P(DamagedConfig, NamesTheLineAndPlaysTheShippedValue) {
  const ConfigCase& c = GetParam();
  StressRun r;
  r.userConfig(c.toml);
  const auto run = r.run({"--race", "time:desert:3:0", "--seconds", "1", "--dump", r.file("d.json")});
  EXPECT_EQ(run.code, 0) << run.err;
  if (*c.line == '\0') {
    EXPECT_EQ(run.err.find("Config"), std::string::npos) << run.err;
  } else {
    // The message must have the form path:line: text, for example one ending in "roadflick.toml:2:
    // 'race.maxSpeed' is -5".
    EXPECT_NE(run.err.find(r.file("config/roadflick/roadflick.toml") + ":" + c.line), std::string::npos)
        << run.err;
  }
  const Json d = r.dump("d.json");
  ASSERT_TRUE(d.contains("objects")) << "no dump";
  // A field absent from the dump reads as -1, which no case expects, so it fails instead of
  // passing unseen.
  EXPECT_DOUBLE_EQ(d["objects"]["PlayerMove"].value(c.field, -1.0), c.value)
      << d["objects"]["PlayerMove"].dump();
}

INSTANTIATE_TEST_SUITE_P(
    UserFile, DamagedConfig,
    ::testing::Values(ConfigCase{"Empty", "", "", "changeLaneTime", 1.25},
                      ConfigCase{"NegativeSpeed", "[race]\nmaxSpeed = -5\n", "2: 'race.maxSpeed' is -5",
                                 "changeLaneTime", 1.25},
                      ConfigCase{"NanLaneTime", "[race]\nchangeLaneTime = nan\n",
                                 "2: 'race.changeLaneTime' is nan", "changeLaneTime", 1.25},
                      ConfigCase{"RaceIsANumber", "race = 5\n", "1: 'race' is not a table", "changeLaneTime",
                                 1.25},
                      ConfigCase{"OneEntryLevelTable", "[race]\nLevelTime = [1.0]\n",
                                 "2: 'race.LevelTime' has 1 entries", "changeLaneTime", 1.25},
                      ConfigCase{"NanRoadOffset", "[road]\nstartRoadOffset = nan\n",
                                 "2: 'road.startRoadOffset' is nan", "changeLaneTime", 1.25},
                      ConfigCase{"Typo", "[race]\nchangeLaneTme = 3\n", "2: unknown key 'race.changeLaneTme'",
                                 "changeLaneTime", 1.25},
                      ConfigCase{"UnknownButton", "[input.keys]\nJumpButton = [\"J\"]\n",
                                 "2: unknown key 'input.keys.JumpButton'", "changeLaneTime", 1.25},
                      ConfigCase{"NotToml", "[race\nmaxSpeed = \n", "1:", "changeLaneTime", 1.25},
                      ConfigCase{"AGoodValue", "[race]\nchangeLaneTime = 2.5\n", "", "changeLaneTime", 2.5}),
    test::byName);

}  // namespace
}  // namespace rf
