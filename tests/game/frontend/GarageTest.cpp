// Browsing the garage, locks and prices, buying, and the garage's videos.
#include "MenuFixture.hpp"
#include "engine/automation/Services.hpp"
#include "game/state/PrefKeys.hpp"

namespace rf::test {
namespace {

class GarageTest : public MenuFixture {
 protected:
  void openGarage() {
    app->prefs->setInt("comefirst", 1);
    openMenu();
    send("playmenu");
  }
  // The price list begins with car 1, so the price of car 2 is at index 1. Car 0 has no entry and
  // must not be passed.
  int price(int car) { return mm().cars_Prices[static_cast<size_t>(car - 1)]; }
  // True only if the message and the price are shown and the play button is hidden. A
  // half-switched page therefore counts as not locked, which is why the tests also check the play
  // button by itself.
  bool locked() { return shown(mm().UnlockMessage) && shown(mm().buytext) && !shown(mm().playbutton); }
};

TEST_F(GarageTest, BrowsingWrapsAroundBothWaysAndShowsOneCarWithItsEffect) {
  openGarage();
  // The garage opens on car 0, so the first step back wraps to car 5, and stepping on from 5 wraps
  // to 0.
  const struct {
    const char* word;
    int car;
  } steps[] = {{"carprevious", 5}, {"carprevious", 4}, {"carnext", 5}, {"carnext", 0}, {"carnext", 1}};
  for (const auto& s : steps) {
    send(s.word);
    ASSERT_EQ(Mainmenu::OnDisplayCar, s.car) << s.word;
    // Goes through all the cars, so a neighbour left visible fails as well as a wrong choice.
    for (int i = 0; i < Mainmenu::kCarCount; ++i) {
      EXPECT_EQ(shown(mm().Cars[i]), i == s.car) << i;
      EXPECT_EQ(shown(mm().Player_particles[i]), i == s.car) << i;
    }
  }
}

TEST_F(GarageTest, ALockedCarShowsItsPriceAndNoSelectButtonCarZeroNever) {
  app->prefs->setInt("unlock2", 1);
  openGarage();
  const struct {
    int car;
    bool isLocked;
  } cases[] = {{1, true}, {2, false}, {3, true}, {4, true}, {5, true}, {0, false}};
  // Each round sends "carnext" before it looks, so the cases have to stay in browsing order from
  // car 1, with the wrap to car 0 last. Car 0 is free without any unlock entry.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.car);
    send("carnext");
    ASSERT_EQ(Mainmenu::OnDisplayCar, c.car);
    EXPECT_EQ(locked(), c.isLocked);
    EXPECT_EQ(shown(mm().playbutton), !c.isLocked);
    if (c.isLocked) {
      EXPECT_EQ(mm().buytext->text, std::to_string(price(c.car)));
    }
  }
}

TEST_F(GarageTest, TheUnlockVideoIsOfferedOnlyWhileLockedCarOneIsOnShow) {
  openGarage();
  EXPECT_FALSE(shown(mm().car1watchrewardbttn)) << "never right after entering";
  const struct {
    const char* word;
    int car;
    bool offered;
  } steps[] = {
      {"carnext", 1, true}, {"carnext", 2, false}, {"carprevious", 1, true}, {"carprevious", 0, false}};
  for (const auto& s : steps) {
    send(s.word);
    EXPECT_EQ(shown(mm().car1watchrewardbttn), s.offered) << s.car;
  }
  // Car 0 is on show at this point; the unlock goes straight to the store and is picked up when
  // browsing reaches car 1.
  app->prefs->setInt("unlock1", 1);
  send("carnext");
  EXPECT_FALSE(shown(mm().car1watchrewardbttn)) << "car 1 unlocked";
  // Back from the mode choice with locked car 1 on show, the offer is back.
  app->prefs->setInt("unlock1", 0);
  // Car 1 was last drawn as unlocked, so the offer can only return if coming back from the modes
  // reads the store again.
  send("carselectionplay");
  send("modesback");
  EXPECT_TRUE(shown(mm().car1watchrewardbttn));
}

TEST_F(GarageTest, BuyingWithExactlyThePriceLeavesNoCoinsAndOneCoinLessShowsTheNotice) {
  openGarage();
  send("carnext");
  send("carnext");  // car 2
  // One coin short must take nothing and unlock nothing. The exact price further down must go
  // through and leave 0, so having as much as the price is enough.
  app->prefs->setInt("coins", price(2) - 1);
  send("purchase");
  EXPECT_TRUE(shown(mm().notenough_panel));
  EXPECT_EQ(pref("coins"), price(2) - 1);
  EXPECT_EQ(pref("unlock2"), 0);
  EXPECT_TRUE(locked());
  send("notenoughback");
  EXPECT_FALSE(shown(mm().notenough_panel));

  app->prefs->setInt("coins", price(2));
  send("purchase");
  EXPECT_EQ(pref("coins"), 0);
  EXPECT_EQ(pref("unlock2"), 1);
  EXPECT_FALSE(locked());
  EXPECT_TRUE(shown(mm().playbutton));
  EXPECT_TRUE(shown(mm().congratsobj));
  // 4.9 s and then 0.2 s more lie on either side of 5 s, the time the congratulation stays up.
  seconds(4.9f);
  EXPECT_TRUE(shown(mm().congratsobj));
  seconds(0.2f);
  EXPECT_FALSE(shown(mm().congratsobj));
}

TEST_F(GarageTest, BuyingCarZeroDoesNothingAtAll) {
  openGarage();
  // Few enough coins that a purchase treated like any other would bring up the notice. Car 0 has
  // no price, so the purchase has to end before one is looked up.
  app->prefs->setInt("coins", 3);
  send("purchase");
  EXPECT_EQ(pref("coins"), 3);
  EXPECT_FALSE(shown(mm().notenough_panel));
  EXPECT_FALSE(shown(mm().congratsobj));
}

TEST_F(GarageTest, TheConfirmedCarIsShownAgainAtTheNextMenuStart) {
  openGarage();
  app->prefs->setInt("unlock3", 1);
  for (int i = 0; i < 3; ++i) send("carnext");
  send("carselectionplay");
  EXPECT_EQ(Mainmenu::LastselectedCar, 3);
  EXPECT_EQ(pref("selectedcar"), 3);
  EXPECT_EQ(count("NextButton_clicked"), 1);
  send("carselectionback");  // not a command of the mode page: nothing changes
  // Opened again within the same run, where the static choice is still set; the next test covers a
  // fresh run.
  openMenu();
  EXPECT_EQ(Mainmenu::OnDisplayCar, 3);
  EXPECT_TRUE(mm().Cars[3]->activeSelf());
}

// A new run of the program starts its statics at car 0; the stored choice
// brings the confirmed car back, unless that car is locked (a damaged save).
TEST_F(GarageTest, ARestartShowsTheConfirmedCarIfItIsUnlocked) {
  // The stored 9 names no car, so even with an unlock entry it must fall back to car 0 before it
  // is used as an index into Cars.
  const struct {
    int stored;
    bool unlocked;
    int shown;
  } cases[] = {{3, true, 3}, {3, false, 0}, {9, true, 0}, {0, true, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.stored);
    // Every case gets a new App with an empty store, so no choice or unlock carries over from the
    // case before.
    app = std::make_unique<App>(7, makeMemoryPrefStore(), std::make_unique<HeadlessPlatform>(),
                                shippedConfig());
    app->prefs->setInt("selectedcar", c.stored);
    if (c.unlocked) app->prefs->setInt(keys::unlockName(c.stored), 1);
    openMenu();
    EXPECT_EQ(Mainmenu::OnDisplayCar, c.shown);
    EXPECT_TRUE(mm().Cars[static_cast<size_t>(c.shown)]->activeSelf());
  }
}

TEST_F(GarageTest, VideoRewardsPayFreeCoinsAndUnlockCarOneWhateverCarIsOnShow) {
  openGarage();
  app->prefs->setInt("coins", 100000);
  send("wvmorecoins");
  frames(1);
  EXPECT_EQ(pref("coins"), 105000);
  EXPECT_EQ(count("Free_coins_added"), 1);
  send("carnext");  // car 1, locked
  send("carnext");  // car 2
  // Despite its name this command asks for car 1, and it is sent here with car 2 on show.
  send("wvforcar2");
  EXPECT_EQ(count("VideoRewardedAd_Clicked"), 1);
  frames(1);
  EXPECT_EQ(pref("unlock1"), 1);
  EXPECT_FALSE(shown(mm().car1watchrewardbttn) || shown(mm().UnlockMessage) || shown(mm().buytext));
  EXPECT_TRUE(shown(mm().playbutton) && shown(mm().congratsobj));
  // The video unlock is free: the coins are what the first video left, 100000 + 5000.
  EXPECT_EQ(pref("coins"), 105000);
}

// A video that brings no reward leaves its request waiting; the next earned
// reward then grants it, in the dispatch order, and only once.
TEST_F(GarageTest, AnUnrewardedRequestWaitsForTheNextEarnedVideo) {
  openGarage();
  app->ads.mode = AdSimulation::Mode::Closed;
  send("wvmorecoins");
  frames(2);
  EXPECT_TRUE(Mainmenu::iswvforcoins);
  // Read after the unrewarded video, so the sums below count only what the earned ones pay.
  const int coins = pref("coins");
  app->ads.mode = AdSimulation::Mode::Earned;
  send("carnext");
  send("wvforcar2");
  // One earned reward settles both requests, the coins left waiting and the car just asked for.
  frames(2);
  EXPECT_EQ(pref("coins"), coins + 5000);
  EXPECT_EQ(pref("unlock1"), 1);
  EXPECT_FALSE(Mainmenu::iswvforcoins || Mainmenu::iswvforcar2);
  // Earns another reward with the coin request already cleared, so a second payment of 5000 would
  // show.
  send("wvforcar2");
  frames(2);
  EXPECT_EQ(pref("coins"), coins + 5000) << "the coins were granted once";
}

}  // namespace
}  // namespace rf::test
