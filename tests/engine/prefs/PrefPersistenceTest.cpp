/*
 * Checks what a preferences store leaves on disk after a clean close, a killed process, a lock
 * held by someone else or an unusable path. Values are written through one store and read back
 * through a second one on the same path, so what is compared has been through the file and not
 * just memory. Where saving can't work, the store must go on serving values from memory and log a
 * single line.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <bit>
#include <filesystem>
#include <limits>

#include "engine/prefs/PrefStore.hpp"
#include "tests/engine/prefs/LogCapture.hpp"
#include "tests/support/TempDir.hpp"

namespace rf {
namespace {

class PrefPersistence : public ::testing::Test {
 protected:
  test::TempDir dir;
  // The folders in this path don't exist yet, so opening a store has to create them.
  std::string path = dir.file("nested/dir/prefs.sqlite3");
};

TEST_F(PrefPersistence, ValuesSurviveACleanExitBitForBit) {
  const float floats[] = {0.0001f,
                          -0.0f,
                          1.0f / 3.0f,
                          std::numeric_limits<float>::denorm_min(),
                          std::numeric_limits<float>::max(),
                          std::numeric_limits<float>::quiet_NaN(),
                          -std::numeric_limits<float>::infinity()};
  const int32_t ints[] = {0, -1, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()};
  // The last string gives its length because a plain literal would end at the NUL byte.
  const std::string strings[] = {"", "Player", "Jürgen 日本 🚗", std::string("a\0b", 3)};
  {
    auto store = openPrefStore(path);
    for (size_t i = 0; i < std::size(floats); ++i) store->setFloat("f" + std::to_string(i), floats[i]);
    for (size_t i = 0; i < std::size(ints); ++i) store->setInt("i" + std::to_string(i), ints[i]);
    for (size_t i = 0; i < std::size(strings); ++i) store->setString("s" + std::to_string(i), strings[i]);
    store->setString("ключ", "value under a unicode key");
  }  // no commit(): the destructor commits
  auto store = openPrefStore(path);
  for (size_t i = 0; i < std::size(floats); ++i) {
    // The fallback 42 is none of the stored values, so a lost key can't pass for a saved one.
    const float back = store->getFloat("f" + std::to_string(i), 42.0f);
    // Bits are compared because NaN is unequal to itself and -0.0 == 0.0 would hide a lost sign.
    EXPECT_EQ(std::bit_cast<uint32_t>(back), std::bit_cast<uint32_t>(floats[i])) << "float " << i;
  }
  for (size_t i = 0; i < std::size(ints); ++i) EXPECT_EQ(store->getInt("i" + std::to_string(i), 42), ints[i]);
  for (size_t i = 0; i < std::size(strings); ++i) {
    EXPECT_TRUE(store->hasKey("s" + std::to_string(i)));
    EXPECT_EQ(store->getString("s" + std::to_string(i), "absent"), strings[i]) << "string " << i;
  }
  EXPECT_EQ(store->getString("ключ"), "value under a unicode key");
}

TEST_F(PrefPersistence, ATypeChangeSurvivesReopening) {
  {
    auto store = openPrefStore(path);
    store->setInt("playername", 3);
    store->commit();
    // The int is already committed here, so the string has to replace a saved value, not just a
    // pending write.
    store->setString("playername", "Ana");
  }
  auto store = openPrefStore(path);
  EXPECT_EQ(store->getString("playername"), "Ana");
  // The key now holds a string, so asking for an int gives the fallback.
  EXPECT_EQ(store->getInt("playername", -1), -1);
  EXPECT_EQ(store->entries().size(), 1u);
}

// A child process commits, writes more, and dies without running any
// destructor: what was committed is there, what was not is not, and the file
// opens cleanly.
TEST_F(PrefPersistence, CommittedWritesSurviveAKill) {
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    auto store = openPrefStore(path);
    store->setInt("coins", 1200);
    store->setFloat("MusicVolpp", 0.0001f);
    store->commit();
    // Overwrites a committed value, and the next line adds a new key: after the kill, coins must
    // read 1200 and levelstime must be absent.
    store->setInt("coins", 999);
    store->setInt("levelstime", 5);
    (void)store.release();  // never destroyed: no closing commit
    // Skips destructors and exit handlers, so the test framework copied by fork does no closing
    // work either.
    _exit(0);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));

  test::LogCapture log;
  auto store = openPrefStore(path);
  EXPECT_EQ(store->getInt("coins"), 1200);
  EXPECT_EQ(store->getFloat("MusicVolpp"), 0.0001f);
  EXPECT_FALSE(store->hasKey("levelstime"));
  EXPECT_EQ(log.text(), "");
  EXPECT_FALSE(std::filesystem::exists(path + ".damaged-1"));
}

// While another writer holds the file, commits fail; the writes stay pending
// (and readable) and land with the first commit that succeeds.
TEST_F(PrefPersistence, AFailedCommitIsRetriedNextFrame) {
  auto store = openPrefStore(path);
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(path.c_str(), &other), SQLITE_OK);
  // IMMEDIATE takes the write lock at once, so the store's commits fail until the COMMIT below.
  ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
  {
    test::LogCapture log;
    store->setInt("coins", 500);
    store->commit();
    store->commit();
    EXPECT_EQ(store->getInt("coins"), 500);
    EXPECT_TRUE(store->savingFails());
    // Two failed commits, one line: it names the file but not the value.
    ASSERT_EQ(log.lines().size(), 1u) << log.text();
    EXPECT_NE(log.text().find(path), std::string::npos);
    EXPECT_EQ(log.text().find("500"), std::string::npos);
  }
  ASSERT_EQ(sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr), SQLITE_OK);
  sqlite3_close(other);
  store->commit();
  EXPECT_FALSE(store->savingFails());
  store.reset();
  EXPECT_EQ(openPrefStore(path)->getInt("coins"), 500);
}

// A file held by another running copy of the game is not damaged: it stays
// where it is, untouched, and this run keeps its preferences in memory.
TEST_F(PrefPersistence, AFileLockedByAnotherProcessIsLeftAlone) {
  // The temporary store dies at the end of this statement, and its destructor commits the 10.
  openPrefStore(path)->setInt("coins", 10);
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(path.c_str(), &other), SQLITE_OK);
  // A second connection plays the other process. Outside WAL mode an EXCLUSIVE transaction keeps
  // out readers as well as writers, hence the switch to DELETE first.
  ASSERT_EQ(sqlite3_exec(other, "PRAGMA journal_mode=DELETE; PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE;",
                         nullptr, nullptr, nullptr),
            SQLITE_OK)
      << sqlite3_errmsg(other);
  {
    test::LogCapture log;
    auto store = openPrefStore(path);
    store->setInt("coins", 20);
    EXPECT_EQ(store->getInt("coins"), 20);
    EXPECT_EQ(log.lines().size(), 1u) << log.text();
  }
  sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
  sqlite3_close(other);
  EXPECT_FALSE(std::filesystem::exists(path + ".damaged-1"));
  EXPECT_EQ(openPrefStore(path)->getInt("coins"), 10);
}

TEST_F(PrefPersistence, AnUncreatableFolderFallsBackToMemoryWithOneLine) {
  // A plain file where the folder should be, so nothing can be created below it.
  const std::string blocker = dir.file("plainfile");
  {
    std::FILE* f = std::fopen(blocker.c_str(), "w");
    ASSERT_TRUE(f);
    std::fclose(f);
  }
  const std::string inside = blocker + "/prefs.sqlite3";
  test::LogCapture log;
  auto store = openPrefStore(inside);
  ASSERT_TRUE(store);
  store->setInt("coins", 5);
  EXPECT_EQ(store->getInt("coins"), 5);
  store->commit();
  EXPECT_EQ(log.lines().size(), 1u) << log.text();
  EXPECT_NE(log.text().find(inside), std::string::npos);
}

// SQLite takes a zero-byte file for an empty database, so it must be used as it stands.
TEST_F(PrefPersistence, AnEmptyFileIsAFreshStoreNotADamagedOne) {
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  {
    std::FILE* f = std::fopen(path.c_str(), "w");
    ASSERT_TRUE(f);
    std::fclose(f);
  }
  test::LogCapture log;
  {
    auto store = openPrefStore(path);
    store->setInt("ft", 1);
  }
  EXPECT_EQ(openPrefStore(path)->getInt("ft"), 1);
  EXPECT_EQ(log.text(), "");
  EXPECT_FALSE(std::filesystem::exists(path + ".damaged-1"));
}

}  // namespace
}  // namespace rf
