// A race offers its results to the records when it ends, and the records page
// reads them back with a watch button for each race whose replay is still kept.
#include <set>

#include "engine/prefs/RecordStore.hpp"
#include "engine/replay/ReplayShelf.hpp"
#include "game/records/RecordsBoard.hpp"
#include "tests/game/race/RaceFixture.hpp"

namespace rf::test {
namespace {

// Drives whole races through the app and checks which records they leave in an in-memory store,
// under keys made of mode, level or road, and measure. The store and the fake shelf belong to the
// fixture and not to the app, so a second race in one test meets the records of the first. A test
// starts a race, sets its totals, ends it, lets frames pass and reads the values back by key. The
// last test needs no app: it offers records directly and checks the lines built from them.
class FakeShelf : public ReplayShelf {
 public:
  std::string recordingName() const override { return current; }
  bool kept(const std::string& name) const override { return keptNames.count(name) > 0; }
  bool watch(const std::string& name) override {
    watched.push_back(name);
    return true;
  }
  std::string current = "000007-time-desert-3.rfreplay";
  std::set<std::string> keptNames;
  std::vector<std::string> watched;
};

class RaceRecordsTest : public RaceFixture {
 protected:
  // The old app goes before the new one is made, and the store and shelf are provided before the
  // race starts so that it can find them. The clock is pinned so that a record's date can be
  // compared exactly.
  void race(int mode, int level, int env = 0) {
    app.reset();
    makeApp();
    app->world.provide<RecordStore>(records.get());
    app->world.provide<ReplayShelf>(&shelf);
    static_cast<HeadlessPlatform&>(*app->platform).setClock({2026, 12, 24, 9, 30, 0});
    startRace(mode, level, env);
    startDriving();
  }
  // The race's totals as they stand when it ends.
  void totals(int nearMiss, int coins) {
    wheels().closeCalls = nearMiss;
    gm().coinreward = coins;
  }
  // A missing record reads as -1, which keeps it apart from a real result of 0.
  double value(const std::string& key) {
    const auto r = records->find(key);
    return r ? r->value : -1;
  }

  std::unique_ptr<RecordStore> records = makeMemoryRecordStore();
  FakeShelf shelf;
};

TEST_F(RaceRecordsTest, AFinishKeepsWhatWasLeftTheCashAndTheCoinsWithDateAndReplay) {
  const struct {
    int mode;
    const char* prefix;
    double left;
  } cases[] = {{keys::TimeMode, "time/3/", 12.5}, {keys::FuelMode, "fuel/3/", 40.0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.prefix);
    race(c.mode, 3);
    totals(250, 120);
    Nib_Timer::Count = 12.5f;
    // The bar's fill of 0.4 must come back as 40, so fuel is recorded in percent.
    if (c.mode == keys::FuelMode) gm().fuelslider->setFillAmount(0.4f);
    gm().LevelClearedfn();
    frames(2);
    EXPECT_NEAR(value(std::string(c.prefix) + "left"), c.left, 0.02);  // the clock may tick once more
    EXPECT_EQ(value(std::string(c.prefix) + "nearmiss"), 250);
    EXPECT_EQ(value(std::string(c.prefix) + "coins"), 120);
    const auto r = records->find(std::string(c.prefix) + "coins");
    ASSERT_TRUE(r);
    EXPECT_EQ(r->date, "2026-12-24");
    EXPECT_EQ(r->replay, shelf.current);
  }
}

TEST_F(RaceRecordsTest, AFailedLevelKeepsCashAndCoinsButNoResultAndAFreeRunItsDistance) {
  race(keys::TimeMode, 5);
  totals(80, 30);
  // LevelClearedfn is not called in this test, so no "left" key may appear, while the two totals
  // must.
  Nib_Timer::Count = 0.0f;
  frames(2);
  gm().canceltimenfuelreward();
  frames(2);
  EXPECT_EQ(value("time/5/left"), -1);
  EXPECT_EQ(value("time/5/nearmiss"), 80);
  EXPECT_EQ(value("time/5/coins"), 30);

  race(keys::FreeMode, 0, 2);
  player().setPosition(Vec3(2.5f, 0, 4321.0f));
  totals(10, 5);
  gm().reviveChances = 0;
  gm().lifefinishedfunc();
  frames(2);
  gm().canceltimenfuelreward();
  frames(2);
  EXPECT_NEAR(value("free/city/distance"), 4321.0, 1.0);
  EXPECT_EQ(value("free/city/coins"), 5);
}

TEST_F(RaceRecordsTest, OnlyABetterRaceReplacesARecord) {
  race(keys::TimeMode, 2);
  totals(300, 50);
  gm().LevelClearedfn();
  frames(2);
  // A new name before the second race lets the replay field tell which race set each record. Each
  // measure is judged alone.
  shelf.current = "000008-time-desert-2.rfreplay";
  race(keys::TimeMode, 2);
  totals(200, 90);  // less cash, more coins
  gm().LevelClearedfn();
  frames(2);
  EXPECT_EQ(value("time/2/nearmiss"), 300);
  EXPECT_EQ(records->find("time/2/nearmiss")->replay, "000007-time-desert-3.rfreplay");
  EXPECT_EQ(value("time/2/coins"), 90);
  EXPECT_EQ(records->find("time/2/coins")->replay, "000008-time-desert-2.rfreplay");
}

TEST(RecordsLines, FreeShowsEveryRoadAndTheLevelModesOnlyLevelsWithRecords) {
  auto store = makeMemoryRecordStore();
  store->offer({"free/snow/distance", 2430, "2026-12-20", "a"});
  // Level 12 is offered before level 3 but must be listed after it: the order is by number, as
  // text would put "12" first.
  store->offer({"time/12/left", 7.25, "2026-12-21", "b"});
  store->offer({"time/3/coins", 1250, "2026-12-22", ""});
  store->offer({"fuel/4/left", 36.6, "2026-12-23", "c"});
  const auto free = recordsLines(*store, 0);
  ASSERT_EQ(free.size(), 3u);
  EXPECT_EQ(free[1].label, "SNOW");
  EXPECT_EQ(free[1].shown[0], "2.43 KM");
  EXPECT_EQ(free[0].shown[0], "-");
  const auto time = recordsLines(*store, 1);
  ASSERT_EQ(time.size(), 2u);
  EXPECT_EQ(time[0].label, "LEVEL 3");
  EXPECT_EQ(time[0].shown[2], "1250");
  // 7.25 lies exactly halfway, so rounding half up would show 7.3 and fail here.
  EXPECT_EQ(time[1].shown[0], "7.2 S LEFT");
  const auto fuel = recordsLines(*store, 2);
  ASSERT_EQ(fuel.size(), 1u);
  EXPECT_EQ(fuel[0].shown[0], "37% FUEL");
}

}  // namespace
}  // namespace rf::test
