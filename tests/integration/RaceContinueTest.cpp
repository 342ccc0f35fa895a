// The continue offers of a live race: paying coins, watching a video, giving up.
#include "GameRun.hpp"

namespace rf::test {
namespace {

// How a script runs the race out of something.
struct Offer {
  // Labels the failure trace only.
  const char* name;
  const char* forceIt;  // script lines that open the offer
  const char* panel;    // the offer's page in the dump
};
// With 0.1 s left on the clock, the half-second wait lets it run out and the offer open.
const Offer kTimeOffer = {"time", "set Nib_Timer.Count 0.1\nwait 0.5\n", "timerewardedpanel"};
// The life offer opens 1.5 s after the lives run out.
const Offer kLifeOffer = {"life", "set GameManagerGP.reviveChances 0\nwait 2\n", "damagerewardedpanel"};

// Starts the race, sets the balance while it is live, then opens the offer and dumps it. Because
// the coins are stored before the offer opens, its page can show them. Callers append their answer
// to the offer after this text.
std::string raceToOffer(const Offer& offer, const std::string& coins) {
  return std::string(kTimeRaceInSnow) + kStartAndDrive + "pref int coins " + coins + "\n" + offer.forceIt +
         "dump offer.json\n";
}

// For the time offer this gives /objects/GameManagerGP/timerewardedpanel/active.
std::string panelActive(const Offer& offer) {
  return std::string("/objects/GameManagerGP/") + offer.panel + "/active";
}

TEST(RaceContinue, AnOfferStopsTheRaceWithTheBalanceOnShow) {
  for (const Offer& offer : {kTimeOffer, kLifeOffer}) {
    SCOPED_TRACE(offer.name);
    GameRun game;
    game.script(raceToOffer(offer, "5000"), {"--seed", "3"});
    const Json d = game.dump("offer.json");
    EXPECT_EQ(at(d, panelActive(offer)), true);
    EXPECT_EQ(at(d, "/timeScale"), 0.0);
    EXPECT_EQ(at(d, "/objects/GameManagerGP/showonce"), true);
    EXPECT_EQ(at(d, "/statics/GameManagerGP.gamestarted"), false);
    EXPECT_EQ(at(d, "/objects/GameManagerGP/Gameplay_panel/active"), false);
    const Json balances = at(d, "/objects/GameManagerGP/totalcashavailable");
    // An empty list would let the loop below pass without checking a single text.
    EXPECT_FALSE(balances.empty());
    for (const Json& text : balances) EXPECT_EQ(text["text"], "5000");
  }
}

TEST(RaceContinue, PayingACoinContinueTakesOneThousandAndRefillsWhatRanOut) {
  for (const Offer& offer : {kTimeOffer, kLifeOffer}) {
    SCOPED_TRACE(offer.name);
    GameRun game;
    game.script(raceToOffer(offer, "5000") +
                    "call GameManagerGP.usecashtosave\n"
                    "frames 1\n"
                    "dump paid.json\n",
                {"--seed", "3"});
    // The state before paying, needed below because the expected lives depend on it.
    const Json before = game.dump("offer.json");
    const Json d = game.dump("paid.json");
    EXPECT_EQ(at(d, "/prefs/coins"), 4000);
    EXPECT_EQ(at(d, panelActive(offer)), false);
    EXPECT_EQ(at(d, "/timeScale"), 1.0);
    EXPECT_EQ(at(d, "/objects/GameManagerGP/showonce"), false);
    EXPECT_EQ(at(d, "/statics/GameManagerGP.gamestarted"), true);
    EXPECT_EQ(at(d, "/objects/GameManagerGP/Gameplay_panel/active"), true);
    // This compares pointers, not text. The loop's copies keep the pointer held by kTimeOffer, so
    // it tells the two offers apart; an Offer built from another string with the same letters
    // might not match.
    if (offer.panel == kTimeOffer.panel) {
      // 20 s, less the one frame that has run since.
      EXPECT_NEAR(at(d, "/statics/Nib_Timer.Count").get<float>(), 20.0f, 0.02f);
    } else {
      // Paying adds four lives to the count instead of setting it, so the expected number starts
      // from the dumped one. From 0 lives it is 4, and the text reads "4 of 4".
      const int lives = at(before, "/objects/GameManagerGP/reviveChances").get<int>() + 4;
      EXPECT_EQ(at(d, "/objects/GameManagerGP/reviveChances"), lives);
      EXPECT_EQ(at(d, "/objects/GameManagerGP/reviveText/text"), std::to_string(lives) + " of 4");
    }
  }
}

// A balance of exactly 1000 is the edge case: it equals the price and is still refused, so a
// continue leaves at least one coin. After the refusal the offer stays open and the race stays
// stopped.
TEST(RaceContinue, AContinueNeedsMoreThanOneThousandCoins) {
  GameRun game;
  game.script(raceToOffer(kTimeOffer, "1000") +
                  "call GameManagerGP.usecashtosave\n"
                  "frames 1\n"
                  "dump refused.json\n",
              {"--seed", "3"});
  const Json d = game.dump("refused.json");
  EXPECT_EQ(at(d, "/prefs/coins"), 1000);
  EXPECT_EQ(at(d, panelActive(kTimeOffer)), true);
  EXPECT_EQ(at(d, "/timeScale"), 0.0);
}

TEST(RaceContinue, GivingUpPaysTheCoinsAndTheNearMissCashAndFailsTheLevel) {
  GameRun game;
  // The two amounts differ so that swapped texts on the fail page would show. Together they make
  // 150 + 230 = 380, which takes the balance from 5000 to 5380.
  game.script(raceToOffer(kTimeOffer, "5000") +
                  "set GameManagerGP.coinreward 150\n"
                  "set PlayerWheelRotation.closeCalls 230\n"
                  "call GameManagerGP.canceltimenfuelreward\n"
                  "frames 1\n"
                  "dump failed.json\n",
              {"--seed", "3"});
  const Json d = game.dump("failed.json");
  EXPECT_EQ(at(d, "/prefs/coins"), 5000 + 380);
  EXPECT_EQ(at(d, "/objects/GameManagerGP/Levelfail_panel/active"), true);
  EXPECT_EQ(at(d, panelActive(kTimeOffer)), false);
  EXPECT_EQ(at(d, "/objects/GameManagerGP/isGameover"), true);
  EXPECT_EQ(at(d, "/objects/GameManagerGP/coinrewardonfail/text"), "150");
  EXPECT_EQ(at(d, "/objects/GameManagerGP/nearmissrewardonfail/text"), "230");
  EXPECT_EQ(at(d, "/objects/GameManagerGP/totalrewardfail/text"), "380");
  // The level and mode in the name come from kTimeRaceInSnow. Expecting exactly one also catches a
  // failure reported twice.
  EXPECT_EQ(count(at(d, "/events"), "Failed_Level_4_time_mode"), 1);
}

TEST(RaceContinue, ARewardedVideoForTimeContinuesOnlyWhenItsRewardIsEarned) {
  struct Case {
    const char* ad;
    bool continues;
  };
  for (const Case c : {Case{"earned", true}, Case{"closed", false}, Case{"unavailable", false}}) {
    SCOPED_TRACE(c.ad);
    GameRun game;
    // The viewer's behaviour is set before the button is pressed, because that press asks for the
    // video.
    game.script(raceToOffer(kTimeOffer, "5000") + "ad " + c.ad +
                    "\n"
                    "button GameManagerGP wvgivetime\n"
                    "wait 16\n"  // the whole video and the second after it
                    "dump video.json\n",
                {"--seed", "3"});
    const Json d = game.dump("video.json");
    // The request is reported in all three cases, even when no video can be shown.
    EXPECT_EQ(count(at(d, "/events"), "watch_videoad_for_time"), 1);
    EXPECT_EQ(count(at(d, "/events"), "Time_reward_availed"), c.continues ? 1 : 0);
    // Only an earned reward clears the request flag. After a closed or unavailable video it stays
    // set, with the offer still open and time stopped, so the player can choose again.
    EXPECT_EQ(at(d, "/statics/GameManagerGP.iswvforfinishedtime"), !c.continues);
    EXPECT_EQ(at(d, panelActive(kTimeOffer)), !c.continues);
    EXPECT_EQ(at(d, "/timeScale"), c.continues ? 1.0 : 0.0);
    // A continue by video costs no coins, and a failed one costs none either.
    EXPECT_EQ(at(d, "/prefs/coins"), 5000);
    if (c.continues) {
      const float count = at(d, "/statics/Nib_Timer.Count").get<float>();
      EXPECT_GT(count, 18.5f);  // restarted at 20 s when the video ended, under a second ago
      EXPECT_LT(count, 20.0f);
    } else {
      // Without a reward the clock is not refilled. The step that used up the last 0.1 s may have
      // taken it below zero, so the check allows negative values.
      EXPECT_LE(at(d, "/statics/Nib_Timer.Count").get<float>(), 0.0f);
    }
  }
}

}  // namespace
}  // namespace rf::test
