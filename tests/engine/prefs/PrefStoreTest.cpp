/*
 * Runs one set of read and write rules against both the memory store and the SQLite store, so that
 * callers can swap one for the other. A StoreKind supplies the factory, and the fixture makes a
 * new store in a new directory for each test. The rules cover defaults, type changes,
 * case-sensitive keys and the order of entries.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/prefs/PrefStore.hpp"
#include "tests/support/CaseName.hpp"
#include "tests/support/TempDir.hpp"

namespace rf {
namespace {

// The same read/write rules hold for the memory store and the durable one.
struct StoreKind {
  const char* name;
  // The directory is passed to every factory; the memory store ignores it.
  std::function<std::unique_ptr<PrefStore>(const test::TempDir&)> make;
};

void PrintTo(const StoreKind& c, std::ostream* os) { *os << c.name; }

class PrefStoreRules : public ::testing::TestWithParam<StoreKind> {
 protected:
  test::TempDir dir;
  // Declared after dir because it is made from it, and so also destroyed first, before the
  // directory goes away.
  std::unique_ptr<PrefStore> store = GetParam().make(dir);
};

TEST_P(PrefStoreRules, AbsentKeysReadTheirDefault) {
  EXPECT_EQ(store->getInt("coins"), 0);
  EXPECT_EQ(store->getInt("coins", 7), 7);
  EXPECT_EQ(store->getFloat("MusicVolpp"), 0.0f);
  EXPECT_EQ(store->getFloat("MusicVolpp", 0.5f), 0.5f);
  EXPECT_EQ(store->getString("playername"), "");
  EXPECT_EQ(store->getString("playername", "Player"), "Player");
  EXPECT_FALSE(store->hasKey("coins"));
}

// A value is not converted between types: the integer 5 read as a float or a string gives the
// caller's default.
TEST_P(PrefStoreRules, AKeyOfAnotherTypeReadsTheDefault) {
  store->setInt("i", 5);
  store->setFloat("f", 2.5f);
  store->setString("s", "text");
  EXPECT_EQ(store->getFloat("i", -1.0f), -1.0f);
  EXPECT_EQ(store->getString("i", "d"), "d");
  EXPECT_EQ(store->getInt("f", -1), -1);
  EXPECT_EQ(store->getString("f", "d"), "d");
  EXPECT_EQ(store->getInt("s", -1), -1);
  EXPECT_EQ(store->getFloat("s", -1.0f), -1.0f);
}

TEST_P(PrefStoreRules, AWriteIsSeenAtOnceAndOverwritesTheType) {
  store->setInt("Mode", 2);
  EXPECT_EQ(store->getInt("Mode"), 2);
  store->setInt("Mode", 1);
  EXPECT_EQ(store->getInt("Mode"), 1);
  store->setString("Mode", "free");
  EXPECT_EQ(store->getString("Mode"), "free");
  EXPECT_EQ(store->getInt("Mode", -1), -1);
  store->setFloat("Mode", 0.25f);
  EXPECT_EQ(store->getFloat("Mode"), 0.25f);
  EXPECT_EQ(store->getString("Mode", "gone"), "gone");
  EXPECT_TRUE(store->hasKey("Mode"));
}

TEST_P(PrefStoreRules, KeysAreCaseSensitive) {
  store->setInt("Env", 1);
  EXPECT_EQ(store->getInt("env", -1), -1);
  EXPECT_FALSE(store->hasKey("ENV"));
}

TEST_P(PrefStoreRules, EntriesAreSortedByKeyBytes) {
  store->setInt("levelstime", 3);
  store->setString("_timer", "Standby");
  store->setFloat("MusicVolpp", 1.0f);
  store->setInt("coins", 100000);
  // The second write to this key must replace the first, leaving four entries with the value 4,
  // not five.
  store->setInt("levelstime", 4);
  const auto entries = store->entries();
  std::vector<std::string> keys;
  for (const auto& e : entries) keys.push_back(e.key);
  // Byte order puts capitals first, then the underscore, then small letters: M is 0x4D, _ is 0x5F,
  // c is 0x63.
  EXPECT_EQ(keys, (std::vector<std::string>{"MusicVolpp", "_timer", "coins", "levelstime"}));
  EXPECT_EQ(std::get<int32_t>(entries[3].value), 4);
  EXPECT_EQ(std::get<std::string>(entries[1].value), "Standby");
}

INSTANTIATE_TEST_SUITE_P(
    Stores, PrefStoreRules,
    ::testing::Values(StoreKind{"Memory", [](const test::TempDir&) { return makeMemoryPrefStore(); }},
                      StoreKind{"Sqlite",
                                [](const test::TempDir& d) {
                                  // The path lies in a subdirectory that the test itself does not
                                  // create.
                                  return openPrefStore(d.file("data/prefs.sqlite3"));
                                }}),
    test::byName);

}  // namespace
}  // namespace rf
