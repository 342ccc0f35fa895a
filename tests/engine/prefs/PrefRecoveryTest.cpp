/*
 * Damages a preference file in several ways and checks what openPrefStore makes of it: the values
 * it returns, the single warning it logs, and the copy it leaves under a .damaged-N name. One
 * parameterized suite feeds it whole files it cannot use, another a good table with one bad row,
 * and plain tests cover truncation, a read-only header and repeated damage. Where a file is opened
 * twice, the first store is destroyed before the second open, so the second one reads what reached
 * the disk.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>

#include "engine/prefs/PrefStore.hpp"
#include "tests/engine/prefs/LogCapture.hpp"
#include "tests/support/CaseName.hpp"
#include "tests/support/TempDir.hpp"

namespace rf {
namespace {

namespace fs = std::filesystem;

void writeFile(const std::string& path, const std::string& bytes) {
  // The stream is a temporary, so it is flushed and closed at the end of this statement, before
  // the caller opens the path. Opening truncates, so old contents never remain behind shorter new
  // ones.
  std::ofstream(path, std::ios::binary) << bytes;
}

std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  // The default-constructed iterator marks the end of the stream. A file that cannot be opened
  // reads as an empty string rather than failing here.
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void makeDatabase(const std::string& path, const char* sql) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
  // EXPECT rather than ASSERT, so a failing statement still reaches sqlite3_close. One call runs
  // several statements separated by semicolons, which the bad-row test relies on.
  EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
  sqlite3_close(db);
}

// The value column has no declared type, so SQLite stores what it is given unchanged: text put in
// an integer row stays text. The closing semicolon lets callers append INSERT statements directly.
const char* const kOurTable =
    "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value) WITHOUT ROWID;";

struct Damage {
  const char* name;
  std::function<void(const std::string& path)> make;
};

// GoogleTest finds this by the argument's namespace and prints the case name on failure instead of
// the raw bytes of the struct.
void PrintTo(const Damage& c, std::ostream* os) { *os << c.name; }

class PrefRecovery : public ::testing::TestWithParam<Damage> {
 protected:
  // The declaration order matters: path is built from dir, and aside from path.
  test::TempDir dir;
  std::string path = dir.file("prefs.sqlite3");
  std::string aside = path + ".damaged-1";
};

// Whatever sits at the path, the store opens empty, keeps the damaged thing
// aside untouched, says so once with both paths, and persists to the path.
TEST_P(PrefRecovery, KeepsTheDamagedFileAsideAndStartsFresh) {
  GetParam().make(path);
  // Bytes are compared only when a regular file was there; for anything else the test checks just
  // that something exists at the aside path.
  const bool wasFile = fs::is_regular_file(path);
  const std::string before = wasFile ? readFile(path) : "";
  {
    test::LogCapture log;
    auto store = openPrefStore(path);
    EXPECT_TRUE(store->entries().empty());
    const auto lines = log.lines();
    ASSERT_EQ(lines.size(), 1u) << log.text();
    // rfind with position 0 can match only at the start, so this asks whether the line begins with
    // "warning".
    EXPECT_EQ(lines[0].rfind("warning", 0), 0u) << lines[0];
    // The space matters: path is a prefix of aside, so without it the aside name alone would
    // satisfy this check.
    EXPECT_NE(lines[0].find(path + " "), std::string::npos) << lines[0];
    EXPECT_NE(lines[0].find(aside), std::string::npos) << lines[0];
    EXPECT_EQ(lines[0].find("hunter2"), std::string::npos) << "a stored value reached the log";
    // No commit follows, so the value must be on disk by the time the store is destroyed at the
    // closing brace.
    store->setInt("coins", 77);
  }
  ASSERT_TRUE(fs::exists(aside));
  if (wasFile) {
    // Compared with == inside EXPECT_TRUE so that a mismatch does not print the binary contents.
    EXPECT_TRUE(readFile(aside) == before) << "the damaged file changed before it was kept";
  }
  test::LogCapture log;
  EXPECT_EQ(openPrefStore(path)->getInt("coins"), 77);
  EXPECT_EQ(log.text(), "");
}

INSTANTIATE_TEST_SUITE_P(
    Damages, PrefRecovery,
    ::testing::Values(
        Damage{"GarbageBytes",
               [](const std::string& p) {
                 std::string bytes;
                 // The values begin 0, 138, 25; the leading 0 already differs from the "S" that
                 // opens an SQLite header.
                 for (int i = 0; i < 3000; ++i) bytes.push_back(static_cast<char>((i * 7919) % 251));
                 writeFile(p, bytes);
               }},
        Damage{"TextFile", [](const std::string& p) { writeFile(p, "coins = 100000\nhunter2\n"); }},
        Damage{
            "AnotherProgramsDatabase",
            [](const std::string& p) { makeDatabase(p, "CREATE TABLE scores(name TEXT, points INTEGER);"); }},
        Damage{"PrefsTableOfAnotherShape",
               [](const std::string& p) { makeDatabase(p, "CREATE TABLE prefs(name TEXT, v INTEGER);"); }}),
    test::byName);

// A row the store cannot hold costs that row only: the others load, one
// warning per bad row names its key (never its value), nothing is moved aside,
// and writing the key again replaces the bad row.
struct BadRow {
  const char* name;
  const char* row;  // VALUES(...) of the bad row
  const char* key;  // as the warning shows it
};

void PrintTo(const BadRow& c, std::ostream* os) { *os << c.name; }

class PrefBadRow : public ::testing::TestWithParam<BadRow> {};

// The bad rows fail for different reasons; 1099511627776, for one, is 2^40 and does not fit the
// 32-bit integers the store returns.
TEST_P(PrefBadRow, IsSkippedAndLoggedAndTheRestIsKept) {
  test::TempDir dir;
  const std::string path = dir.file("prefs.sqlite3");
  // A table without rowid is kept in key order, not insertion order, so 'levelsfuel' lies between
  // the two good rows and 'v' after both. The joined string lives until makeDatabase returns,
  // which keeps c_str() valid.
  makeDatabase(path, (std::string(kOurTable) + "INSERT INTO prefs VALUES('coins', 0, 4200);" +
                      "INSERT INTO prefs VALUES" + GetParam().row + ";" +
                      "INSERT INTO prefs VALUES('playername', 2, 'Ann');")
                         .c_str());
  {
    test::LogCapture log;
    auto store = openPrefStore(path);
    EXPECT_EQ(store->getInt("coins"), 4200);
    EXPECT_EQ(store->getString("playername"), "Ann");
    EXPECT_EQ(store->entries().size(), 2u);
    const auto lines = log.lines();
    ASSERT_EQ(lines.size(), 1u) << log.text();
    EXPECT_EQ(lines[0].rfind("warning", 0), 0u) << lines[0];
    // The expected text is the key as displayed: char(10, 65) is a newline and an A, shown as
    // '?A'.
    EXPECT_NE(lines[0].find(GetParam().key), std::string::npos) << lines[0];
    EXPECT_EQ(lines[0].find("hunter2"), std::string::npos) << "a stored value reached the log";
    EXPECT_FALSE(store->savingFails());
    // Writing after a bad row was skipped must still work; the reopened store below has to return
    // this 7.
    store->setInt("levelstime", 7);
  }
  EXPECT_FALSE(fs::exists(path + ".damaged-1"));
  auto again = openPrefStore(path);
  EXPECT_EQ(again->getInt("coins"), 4200);
  EXPECT_EQ(again->getInt("levelstime"), 7);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, PrefBadRow,
    ::testing::Values(BadRow{"UnknownType", "('pw', 9, 'hunter2')", "'pw'"},
                      BadRow{"TextInAnIntegerRow", "('levelsfuel', 0, 'hunter2')", "'levelsfuel'"},
                      BadRow{"IntegerOutOfRange", "('bestscore', 0, 1099511627776)", "'bestscore'"},
                      BadRow{"FloatPatternOutOfRange", "('MusicVolpp', 1, -1)", "'MusicVolpp'"},
                      BadRow{"StringStoredAsFloat", "('v', 1, 'hunter2')", "'v'"},
                      BadRow{"KeyThatIsNotText", "(x'00ff', 0, 1)", "that is not text"},
                      BadRow{"UnprintableKey", "(char(10, 65), 0, 1.5)", "'?A'"}),
    test::byName);

TEST(PrefRecoveryTruncated, AHalfWrittenFileIsKeptAside) {
  test::TempDir dir;
  const std::string path = dir.file("prefs.sqlite3");
  {
    auto store = openPrefStore(path);
    for (int i = 0; i < 2000; ++i) store->setString("key" + std::to_string(i), std::string(64, 'x'));
  }
  const auto size = fs::file_size(path);
  // Half of more than 8192 bytes leaves over 4096, so the header survives and the damage is in the
  // missing tail. The 2000 values of 64 characters alone come to 128000 bytes.
  ASSERT_GT(size, 8192u);
  fs::resize_file(path, size / 2);
  test::LogCapture log;
  auto store = openPrefStore(path);
  EXPECT_TRUE(store->entries().empty());
  EXPECT_TRUE(fs::exists(path + ".damaged-1"));
  EXPECT_EQ(log.lines().size(), 1u) << log.text();
}

// SQLite opens a file whose header names a write format newer than it knows
// for reading only, so every save would fail: the file is kept aside and its
// values carried into a new one that takes the player's next progress.
TEST(PrefRecoveryReadOnlyHeader, TheSavedValuesMoveIntoANewFile) {
  test::TempDir dir;
  const std::string path = dir.file("prefs.sqlite3");
  {
    auto store = openPrefStore(path);
    store->setInt("coins", 5);
    store->setString("playername", "Ada");
  }
  std::string bytes = readFile(path);
  ASSERT_GT(bytes.size(), 18u);
  bytes[18] = 107;  // the file format write version
  writeFile(path, bytes);
  {
    test::LogCapture log;
    auto store = openPrefStore(path);
    EXPECT_EQ(store->getInt("coins"), 5);
    EXPECT_EQ(store->getString("playername"), "Ada");
    ASSERT_EQ(log.lines().size(), 1u) << log.text();
    EXPECT_NE(log.text().find("carried its 2 saved values"), std::string::npos) << log.text();
    // A write that survives the reopening below shows that the new file no longer carries the
    // header that blocked saving.
    store->setInt("coins", 6);
  }
  EXPECT_EQ(readFile(path + ".damaged-1"), bytes);
  test::LogCapture log;
  auto again = openPrefStore(path);
  EXPECT_EQ(again->getInt("coins"), 6);
  EXPECT_EQ(again->getString("playername"), "Ada");
  EXPECT_EQ(log.text(), "");
}

TEST(PrefRecoveryRepeated, ASecondDamageKeepsTheFirstCopy) {
  test::TempDir dir;
  const std::string path = dir.file("prefs.sqlite3");
  writeFile(path, "first damage, not a database at all");
  // Resetting at once destroys the store before the file under it is removed and replaced.
  openPrefStore(path).reset();
  fs::remove(path);
  writeFile(path, "second damage, also not a database");
  openPrefStore(path).reset();
  EXPECT_EQ(readFile(path + ".damaged-1"), "first damage, not a database at all");
  // The name ending in 1 is taken, so the second copy gets the next number instead of overwriting
  // the first.
  EXPECT_EQ(readFile(path + ".damaged-2"), "second damage, also not a database");
}

}  // namespace
}  // namespace rf
