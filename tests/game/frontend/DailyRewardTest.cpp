// Daily rewards: countdowns kept with the device clock across menu visits and days.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FrontendFixture.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/ui/Ui.hpp"
#include "game/frontend/DailyReward.hpp"
#include "game/frontend/Mainmenu.hpp"
#include "game/frontend/TimeManager.hpp"

namespace rf::test {
namespace {

constexpr int kSlots = 10;

class DailyRewardTest : public FrontendFixture {
 protected:
  // The date number of this day is 6152026, the value most tests store as the day a countdown
  // began.
  DailyRewardTest() { platform.setClock({2026, 6, 15, 12, 0, 0}); }

  // The menu scene as the daily rewards see it: the clock reader, the menu
  // that pays, and the page with ten slots of two hours each.
  void openMenu() {
    world.build([&] {
      // The clock reader outlives closeMenu, so later visits reuse it; a second one would only
      // destroy itself.
      if (!TimeManager::sharedInstance) world.create("TimeManager").add<TimeManager>();
      menu = &world.create("Mainmenu").add<Mainmenu>();
      menu->Mainmenu_panel = &world.create("Mainmenu_panel");
      Mainmenu::instance = menu;
      GameObject& page = world.create("DailyRewardPage");
      rewards = &page.add<DailyReward>();
      // The lists are filled in step, so one index means the same slot in each of them. The text
      // must stay the timer's first child, since countdown() reads child(0).
      for (int i = 0; i < kSlots; ++i) {
        GameObject& slot = world.create("Slot" + std::to_string(i), &page);
        GameObject& t = world.create("Timer", &slot);
        world.create("Text", &t).add<Text>();
        rewards->timer.push_back(&t);
        rewards->dailyRewardButton.push_back(&world.create("Claim", &slot).add<Button>());
        rewards->alreadyClaimed.push_back(&world.create("Claimed", &slot));
        rewards->doClaim.push_back(&world.create("DoClaim", &slot));
        rewards->futureclaim.push_back(&world.create("Future", &slot));
        rewards->hours.push_back(2);
        rewards->minutes.push_back(0);
        rewards->seconds.push_back(0);
      }
      rewards->clockBehindNotice = &world.create("ClockBehind", &page);
    });
  }
  // Leaves the menu (the clock reader stays, as it survives scene loads).
  void closeMenu() {
    world.destroy(rewards->gameObject());
    world.destroy(menu->gameObject());
    world.destroy(*menu->Mainmenu_panel);
    // A frame of zero length gives the world its turn to drop the objects without moving any wait
    // on. The device clock stands still as well, because only run() advances it.
    world.frame(0.0f);
  }

  // Reduces the five on/off parts of a slot to one word. Each word demands an exact combination of
  // all five, so a slot that is only half switched comes back as "mixed" and fails the comparison
  // instead of passing for the nearest state.
  std::string look(int slot) const {
    const bool timerShown = rewards->timer[slot]->activeSelf();
    const bool claimable = rewards->dailyRewardButton[slot]->interactable;
    const bool claimed = rewards->alreadyClaimed[slot]->activeSelf();
    const bool doClaim = rewards->doClaim[slot]->activeSelf();
    const bool future = rewards->futureclaim[slot]->activeSelf();
    if (claimed && !timerShown && !claimable && !doClaim && !future) return "claimed";
    if (timerShown && future && !claimable && !doClaim && !claimed) return "waiting";
    if (claimable && doClaim && !timerShown && !future && !claimed) return "claimable";
    if (future && !timerShown && !claimable && !doClaim && !claimed) return "later";
    return "mixed";
  }
  std::vector<std::string> looks() const {
    std::vector<std::string> out;
    for (int i = 0; i < kSlots; ++i) out.push_back(look(i));
    return out;
  }
  std::string countdown(int slot) const { return rewards->timer[slot]->child(0)->get<Text>()->text; }
  void claim() {
    // "dr" counts the claims made, which makes it the index of the slot whose turn it is. After
    // the tenth claim it is 10, past the last slot, so claim() must not be called then.
    ASSERT_TRUE(rewards->dailyRewardButton[prefs->getInt("dr")]->interactable) << "nothing to claim";
    rewards->rewardClicked();
  }
  // A countdown started earlier and stored, as a previous visit leaves it.
  void storeCountdown(const std::string& start, int date) {
    // Marks the first run as done, so the page goes on from the stored start instead of beginning
    // with "Standby".
    prefs->setInt("ft", 1);
    prefs->setString("_timer", start);
    prefs->setInt("_date", date);
  }
  bool clockBehindShown() const { return rewards->clockBehindNotice->activeSelf(); }

  Mainmenu* menu = nullptr;
  DailyReward* rewards = nullptr;
};

// Builds the expected row: the first `claimed` slots are claimed, the next one looks like `first`,
// and the rest come later. slotLooks("waiting", 2) gives two claimed, one waiting and seven later;
// with all ten claimed, `first` goes unused.
std::vector<std::string> slotLooks(const std::string& first, int claimed = 0) {
  std::vector<std::string> v(kSlots, "later");
  for (int i = 0; i < claimed; ++i) v[i] = "claimed";
  if (claimed < kSlots) v[claimed] = first;
  return v;
}

TEST_F(DailyRewardTest, AFirstRunStartsTheFirstCountdownAboutASecondAfterThePageStarts) {
  openMenu();
  // One frame: the page has started, but its check a second later is still to come, so the slot
  // waits without a start time.
  run(0.25);
  EXPECT_EQ(prefs->getString("_timer"), "Standby");
  EXPECT_EQ(prefs->getInt("ft"), 1);
  EXPECT_EQ(looks(), slotLooks("waiting"));
  run(1.0);
  // run() moves the clock after each frame, so the fifth frame sees four advances of 0.25 s and
  // reads 12:00:01.
  EXPECT_EQ(prefs->getString("_timer"), "12:00:01");
  EXPECT_EQ(prefs->getInt("_date"), 6152026);
  EXPECT_EQ(countdown(0), "02:00:00");
  EXPECT_TRUE(rewards->_timerIsReady);
  run(65.0);
  // 7200 - 65 = 7135 s, which is 1 h 58 min 55 s.
  EXPECT_EQ(countdown(0), "01:58:55");
  EXPECT_EQ(looks(), slotLooks("waiting"));
}

// The menu's own first-run step may take "ft" first, leaving no countdown start.
TEST_F(DailyRewardTest, AnEmptyOrUnreadableCountdownStartStartsACountdownRatherThanNone) {
  for (const char* stored : {"", "noon"}) {
    SCOPED_TRACE(stored);
    prefs->setInt("ft", 1);
    prefs->setString("_timer", stored);
    openMenu();
    run(1.25);
    EXPECT_EQ(prefs->getString("_timer"), "12:00:01");
    EXPECT_EQ(countdown(0), "02:00:00");
    EXPECT_EQ(looks(), slotLooks("waiting"));
    closeMenu();
    // The visit moved the clock on by 1.25 s; setting it back lets the next round expect 12:00:01
    // again.
    platform.setClock({2026, 6, 15, 12, 0, 0});
  }
}

TEST_F(DailyRewardTest, ASameDayReturnShowsTheCountdownLessTheTimeAway) {
  struct Case {
    const char* started;
    LocalDateTime now;
    const char* shown;  // after the 1 s check
    const char* look;
  };
  // The check comes a second after `now`, and what is left is two hours less the time since the
  // start. In the first case 11:30:00 to 13:00:00 is 1 h 30 min, leaving 00:30:00; in the second
  // 12:59:59 to 13:00:01 is 2 s, leaving 01:59:58. The third reaches exactly two hours, which
  // already counts as run out.
  const Case cases[] = {
      {"11:30:00", {2026, 6, 15, 12, 59, 59}, "00:30:00", "waiting"},
      {"12:59:59", {2026, 6, 15, 13, 0, 0}, "01:59:58", "waiting"},
      {"10:00:00", {2026, 6, 15, 11, 59, 59}, "00:00:00", "claimable"},  // ran out while away
      {"08:00:00", {2026, 6, 15, 20, 0, 0}, "00:00:00", "claimable"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.started);
    storeCountdown(c.started, 6152026);
    platform.setClock(c.now);
    openMenu();
    run(1.25);
    EXPECT_EQ(countdown(0), c.shown);
    EXPECT_EQ(looks(), slotLooks(c.look));
    EXPECT_EQ(prefs->getString("_timer"), c.started) << "a running countdown keeps its start";
    closeMenu();
  }
}

TEST_F(DailyRewardTest, ACountdownThatRunsOutOnThePageMakesTheSlotClaimable) {
  storeCountdown("11:59:50", 6152026);
  // The countdown ends at 13:59:50 and the check falls at 13:59:41, so 9 s are left.
  platform.setClock({2026, 6, 15, 13, 59, 40});
  openMenu();
  run(1.25);
  EXPECT_EQ(countdown(0), "00:00:09");
  run(8.0);
  EXPECT_EQ(looks(), slotLooks("waiting"));
  run(3.0);  // the count reaches 0, then the clock is read afresh a second later
  EXPECT_EQ(countdown(0), "00:00:00");
  EXPECT_EQ(looks(), slotLooks("claimable"));
}

TEST_F(DailyRewardTest, ALaterDayMakesTheWaitingSlotClaimableWhateverItsCountdown) {
  struct Case {
    const char* name;
    int storedDate;
    LocalDateTime now;
  };
  // Each clock time here is earlier in the day than the stored 23:59:00, so the time of day alone
  // would look like a clock set back; only the date can make the slot claimable. The last two
  // cases need the year compared first, since 1012027 is a smaller number than 12312026.
  const Case cases[] = {
      {"next day", 6152026, {2026, 6, 16, 0, 0, 5}},
      {"next month, earlier day", 6152026, {2026, 7, 1, 11, 0, 0}},
      {"new year", 12312026, {2027, 1, 1, 0, 10, 0}},
      {"later year, earlier month", 11302026, {2027, 2, 3, 9, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    storeCountdown("23:59:00", c.storedDate);
    platform.setClock(c.now);
    openMenu();
    run(1.25);
    EXPECT_EQ(looks(), slotLooks("claimable"));
    EXPECT_FALSE(clockBehindShown());
    closeMenu();
  }
}

TEST_F(DailyRewardTest, AClockSetBackHoldsTheCountdownAndSaysItResumesOnceTheClockIsRight) {
  struct Case {
    const char* name;
    LocalDateTime now;
  };
  // Started on the 15th at noon; the clock now reads an earlier day or hour.
  for (const Case& c :
       {Case{"earlier day", {2026, 6, 14, 15, 0, 0}}, Case{"earlier hour", {2026, 6, 15, 9, 0, 0}},
        Case{"earlier year", {2025, 12, 31, 12, 0, 0}}}) {
    SCOPED_TRACE(c.name);
    storeCountdown("12:00:00", 6152026);
    platform.setClock(c.now);
    openMenu();
    run(1.25);
    // The test does not fix what the held timer reads, only that it stays the same over the next 5
    // s.
    const std::string shown = countdown(0);
    run(5.0);
    EXPECT_EQ(looks(), slotLooks("waiting"));
    EXPECT_EQ(countdown(0), shown) << "no countdown runs";
    EXPECT_FALSE(rewards->_timerIsReady);
    EXPECT_TRUE(clockBehindShown());
    // The stored start and date must survive the hold, because the countdown resumes from them
    // once the clock is right.
    EXPECT_EQ(prefs->getString("_timer"), "12:00:00");
    EXPECT_EQ(prefs->getInt("_date"), 6152026);
    // The clock is put right: the page looks again by itself.
    platform.setClock({2026, 6, 15, 13, 0, 0});
    // Leaves the page 12 s to notice by itself, without being reopened. At 13:00 one of the two
    // hours is used up, so the slot is still waiting and not claimable.
    run(12.0);
    EXPECT_FALSE(clockBehindShown());
    EXPECT_TRUE(rewards->_timerIsReady);
    EXPECT_EQ(looks(), slotLooks("waiting"));
    closeMenu();
  }
}

TEST_F(DailyRewardTest, ClaimsPayTwentyFiveHundredTimesTheirNumberUntilTheTenthThenNothingMore) {
  openMenu();
  run(1.5);
  // Read once the menu has started, so the sums below measure the claims alone.
  const int start = prefs->getInt("coins");
  int expected = start;
  for (int n = 1; n <= kSlots; ++n) {
    SCOPED_TRACE(n);
    platform.advanceClock(86400.0);  // the next day makes it claimable at the next check
    // The clock has moved on a day before the page is rebuilt, so the new page's first check
    // already finds the later date.
    closeMenu();
    openMenu();
    run(1.25);
    ASSERT_EQ(look(n - 1), "claimable");
    claim();
    expected += 2500 * n;
    EXPECT_EQ(prefs->getInt("coins"), expected);
    EXPECT_EQ(prefs->getInt("dr"), n);
    EXPECT_EQ(prefs->getInt("drcounter"), n);
    if (n < kSlots) {
      // A claim puts the start back to "Standby"; the check a second later replaces it with the
      // time of day, which is why the next slot gets its full two hours.
      EXPECT_EQ(prefs->getString("_timer"), "Standby");
    }
    run(1.0);
    if (n < kSlots) {
      EXPECT_EQ(looks(), slotLooks("waiting", n)) << "the next slot counts down from the claim";
      EXPECT_EQ(countdown(n), "02:00:00");
      EXPECT_TRUE(rewards->_timerIsReady);
    }
  }
  // 2500 * (1 + 2 + ... + 10) = 2500 * 55 = 137500.
  EXPECT_EQ(expected - start, 137500);
  EXPECT_EQ(looks(), slotLooks("claimed", kSlots));
  // Another day, another visit: everything stays claimed, nothing counts down.
  platform.advanceClock(86400.0 * 3);
  closeMenu();
  openMenu();
  run(5.0);
  EXPECT_EQ(looks(), slotLooks("claimed", kSlots));
  for (const Ref<Button>& b : rewards->dailyRewardButton) EXPECT_FALSE(b->interactable);
  // A claim forced past the last one pays nothing.
  rewards->claimReward(1);
  EXPECT_EQ(prefs->getInt("coins"), expected);
  EXPECT_TRUE(logged("already get all reward"));
}

TEST_F(DailyRewardTest, AZeroLengthCountdownIsClaimableAtTheFirstCheck) {
  openMenu();
  // Changed before the first frame, so the page meets the zero length at its very first check.
  rewards->hours[0] = rewards->minutes[0] = rewards->seconds[0] = 0;
  run(1.5);
  EXPECT_EQ(looks(), slotLooks("claimable"));
  EXPECT_EQ(countdown(0), "00:00:00");
  EXPECT_EQ(rewards->_value, 0.0f);
}

TEST_F(DailyRewardTest, TimeManagerIsOneAcrossSceneLoadsAndReadsTheClockASecondAfterItStarts) {
  GameObject& first = world.create("TimeManager");
  TimeManager& tm = first.add<TimeManager>();
  GameObject& second = world.create("TimeManager");
  second.add<TimeManager>();
  run(0.5);
  EXPECT_EQ(TimeManager::sharedInstance.get(), &tm);
  EXPECT_EQ(world.objects().size(), 1u) << "the later one destroyed itself";
  EXPECT_EQ(tm._currentDate, "");
  // Moved before the reading is due, so the values below prove that the clock is read at that
  // moment and not when the object starts.
  platform.setClock({2027, 3, 4, 5, 6, 7});
  run(0.25);
  EXPECT_EQ(tm._currentDate, "") << "1 s after its start";
  run(0.5);
  EXPECT_EQ(tm._currentDate, "03/04/2027");
  EXPECT_EQ(tm._currentTime, "05:06:07");
  // 3 * 1000000 + 4 * 10000 + 2027 = 3042027.
  EXPECT_EQ(tm.getCurrentDateNow(), 3042027);
}

}  // namespace
}  // namespace rf::test
