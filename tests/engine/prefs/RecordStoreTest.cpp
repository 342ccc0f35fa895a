// The records live in their own table of the preference store's file: kept
// across restarts, and never in the way of the preferences themselves.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "engine/prefs/PrefStore.hpp"
#include "engine/prefs/RecordStore.hpp"
#include "tests/support/TempDir.hpp"

namespace rf {
namespace {

TEST(RecordStore, ARecordIsKeptOnlyWhenItIsTheFirstOrBeatsTheStoredOne) {
  auto store = makeMemoryRecordStore();
  const struct {
    double value;
    bool kept;
    double stands;
  } offers[] = {{10, true, 10},     {9, false, 10},     {10, false, 10},
                {12.5, true, 12.5}, {NAN, false, 12.5}, {INFINITY, false, 12.5}};
  for (const auto& o : offers) {
    SCOPED_TRACE(o.value);
    EXPECT_EQ(store->offer({"time/1/coins", o.value, "2026-12-24", "r"}), o.kept);
    EXPECT_EQ(store->find("time/1/coins")->value, o.stands);
  }
  EXPECT_FALSE(store->find("time/2/coins"));
  EXPECT_FALSE(store->offer({"", 1, "", ""}));
}

TEST(RecordStore, RecordsSurviveARestartBesideThePreferences) {
  test::TempDir dir;
  const std::string path = dir.file("prefs.sqlite3");
  {
    auto prefs = openPrefStore(path);
    prefs->setInt("coins", 500);
    prefs->commit();
    auto records = openRecordStore(path);
    records->offer({"free/city/distance", 4321.5, "2026-12-24", "000003-free-city-0.rfreplay"});
    records->offer({"time/4/left", 11.25, "2026-12-23", ""});
  }
  auto prefs = openPrefStore(path);  // the extra table does not make the file look foreign
  EXPECT_EQ(prefs->getInt("coins", 0), 500);
  auto records = openRecordStore(path);
  const auto all = records->all();
  ASSERT_EQ(all.size(), 2u);
  EXPECT_EQ(all[0].key, "free/city/distance");
  EXPECT_EQ(all[0].value, 4321.5);
  EXPECT_EQ(all[0].date, "2026-12-24");
  EXPECT_EQ(all[0].replay, "000003-free-city-0.rfreplay");
  EXPECT_EQ(all[1].key, "time/4/left");
}

TEST(RecordStore, AFileWithoutPreferencesIsLeftAloneAndTheRunKeepsRecordsInMemory) {
  test::TempDir dir;
  const std::string missing = dir.file("none.sqlite3");
  auto records = openRecordStore(missing);
  EXPECT_TRUE(records->offer({"time/1/coins", 5, "", ""}));
  EXPECT_FALSE(std::filesystem::exists(missing));
  // A file the preference store has not made: a table added to it would make
  // the preference store take it for another program's file later.
  const std::string foreign = dir.write("other.sqlite3", "");
  auto again = openRecordStore(foreign);
  EXPECT_TRUE(again->offer({"time/1/coins", 5, "", ""}));
  EXPECT_EQ(std::filesystem::file_size(foreign), 0u);
  auto prefs = openPrefStore(foreign);
  prefs->setInt("coins", 7);
  prefs->commit();
  EXPECT_EQ(openPrefStore(foreign)->getInt("coins", 0), 7);
}

}  // namespace
}  // namespace rf
