// The cross-promotion panel: one button at a time, swapped in real time.
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "FrontendFixture.hpp"
#include "engine/core/GameObject.hpp"
#include "game/frontend/cpsScript.hpp"

namespace rf::test {
namespace {

class CrossPromoTest : public FrontendFixture {
 protected:
  CrossPromoTest() {
    world.build([&] {
      panel = &world.create("CrossPromo");
      promo = &panel->add<cpsScript>();
      // Button i and store page i belong together, so both lists are filled in step.
      for (int i = 0; i < 6; ++i) {
        promo->PromotionlButtons.push_back(&world.create("Promo" + std::to_string(i), panel));
        promo->storePages.push_back("https://play.google.com/store/apps/details?id=game" + std::to_string(i));
      }
      // Gives the tests a known start: the first frame shows button 4.
      promo->temp1 = 4;
    });
  }
  // Lists the indices of the active buttons. Comparing it with a one-element vector checks that
  // the right button is on and that the others are off.
  std::vector<int> shown() const {
    std::vector<int> v;
    for (size_t i = 0; i < promo->PromotionlButtons.size(); ++i)
      if (promo->PromotionlButtons[i]->activeSelf()) v.push_back(static_cast<int>(i));
    return v;
  }

  GameObject* panel = nullptr;
  cpsScript* promo = nullptr;
};

TEST_F(CrossPromoTest, OneButtonShowsAndIsDrawnAgainEveryTwoRealSecondsAlsoAtTimeScaleZero) {
  // With scaled time standing still, the swaps below can only come from a wait on real time.
  world.setTimeScale(0.0f);
  world.frame(0.1f);
  EXPECT_EQ(shown(), std::vector<int>{4});
  int changes = 0, last = promo->temp1;
  std::set<int> seen;
  for (int i = 1; i <= 600; ++i) {  // 60 s of real time in frames of 0.1 s
    world.frame(0.1f);
    ASSERT_EQ(shown(), std::vector<int>{promo->temp1}) << "exactly one at frame " << i;
    seen.insert(promo->temp1);
    if (promo->temp1 != last) {
      ++changes;
      // Swaps land only on the 2 s marks of real time.
      EXPECT_NEAR(std::fmod(world.time().realTime + 1e-6, 2.0), 0.0, 0.15) << "frame " << i;
    }
    last = promo->temp1;
  }
  // 30 draws at five in six give about 25 changes; a bound of 15 leaves room for chance.
  EXPECT_GT(changes, 15) << "about five in six of the 30 draws land on another button";
  EXPECT_EQ(seen.size(), 6u);
}

TEST_F(CrossPromoTest, ReEnablingShowsTheButtonThatWasOnShowAndStartsAFreshWait) {
  world.frame(0.1f);
  // 2.6 s in all, so one swap mark has passed and about 0.6 s of the next wait is used up.
  for (int i = 0; i < 25; ++i) world.frame(0.1f);
  const int before = promo->temp1;
  panel->setActive(false);
  for (int i = 0; i < 50; ++i) world.frame(0.1f);
  EXPECT_EQ(promo->temp1, before) << "no swaps while disabled";
  panel->setActive(true);
  // Checked without a frame in between, so enabling the panel must itself put the button back.
  EXPECT_EQ(shown(), std::vector<int>{before});
  // 1.9 s stays just short of a full wait, while a wait carried on from before the pause would
  // have ended after about 1.4 s.
  for (int i = 0; i < 19; ++i) world.frame(0.1f);
  EXPECT_EQ(promo->temp1, before) << "the wait starts again at 2 s";
}

TEST_F(CrossPromoTest, EachPromotionOpensItsOwnStorePage) {
  world.frame(0.1f);
  // Handler names count from 1 and pages from 0, so PromoGame1 opens storePages[0].
  for (int n = 1; n <= 6; ++n) EXPECT_TRUE(promo->callHandler("PromoGame" + std::to_string(n)));
  ASSERT_EQ(platform.urls.size(), 6u);
  EXPECT_EQ(platform.urls[0], "https://play.google.com/store/apps/details?id=game0");
  EXPECT_EQ(platform.urls[5], "https://play.google.com/store/apps/details?id=game5");
  // Promotion 3 now has an empty page, and promotion 7 would be index 6, past the end of the list.
  promo->storePages[2].clear();
  promo->PromoGame(3);
  promo->PromoGame(7);
  EXPECT_EQ(platform.urls.size(), 6u) << "no page, nothing opened";
}

}  // namespace
}  // namespace rf::test
