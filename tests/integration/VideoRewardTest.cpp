// Every video button of the game, pressed as a player presses it: the video
// plays to its end and its reward does what the page offering it promised.
#include <functional>
#include <utility>

#include "GameRun.hpp"

namespace rf::test {
namespace {

// The race of the other race tests, but in the fuel mode.
const char* const kFuelRaceInSnow =
    "pref int Mode 1\n"
    "pref int Env 1\n"
    "set Mainmenu.lvlnumber 4\n"
    "set Mainmenu.OnDisplayCar 2\n"
    "pref int RAMValue 4\n"
    "scene GPC\n";
// A fresh menu past its start, the first-run pages already seen.
const char* const kMenu =
    "pref int RAMValue 4\n"
    "pref int comefirst 1\n"
    "pref int ft 1\n"
    "scene MainMenu\n"
    "wait 1.5\n";
const char* const kWatchIt = "wait 17\n";  // the whole video and the seconds after it

struct VideoButton {
  const char* name;
  std::string toThePage;  // the script up to the page with the button on show
  const char* button;     // the on-screen button pressed
  const char* event;      // sent when the reward is granted (car 1 sends none)
  std::function<void(const Json& before, const Json& after)> promised;
};

bool shown(const Json& d, const std::string& field) {
  return at(d, "/objects/GameManagerGP/" + field + "/active").get<bool>();
}
// A stored integer, 0 while the game has never written it.
int pref(const Json& d, const char* key) {
  const Json::json_pointer p(std::string("/prefs/") + key);
  return d.contains(p) ? d.at(p).get<int>() : 0;
}

const VideoButton kButtons[] = {
    {"time continue", std::string(kTimeRaceInSnow) + kStartAndDrive + "set Nib_Timer.Count 0.1\nwait 0.5\n",
     "VideoButton", "Time_reward_availed",
     [](const Json&, const Json& d) {
       EXPECT_FALSE(shown(d, "timerewardedpanel"));
       EXPECT_GT(at(d, "/statics/Nib_Timer.Count").get<float>(), 17.0f) << "the clock runs again from 20 s";
       EXPECT_EQ(at(d, "/statics/GameManagerGP.gamestarted"), true);
     }},
    {"fuel continue",
     std::string(kFuelRaceInSnow) + kStartAndDrive + "call GameManagerGP.fuelfinishedfunc\nwait 0.5\n",
     "VideoButton", "Fuel_reward_availed",
     [](const Json&, const Json& d) {
       EXPECT_FALSE(shown(d, "fuelrewardedpanel"));
       EXPECT_GT(at(d, "/objects/GameManagerGP/fuelslider/fill").get<float>(), 0.9f)
           << "the tank is full again";
       EXPECT_EQ(at(d, "/statics/GameManagerGP.gamestarted"), true);
     }},
    {"life continue",
     std::string(kTimeRaceInSnow) + kStartAndDrive + "set GameManagerGP.reviveChances 0\nwait 2\n",
     "VideoButton", "Life_reward_availed",
     [](const Json&, const Json& d) {
       EXPECT_FALSE(shown(d, "damagerewardedpanel"));
       // Four lives again, less what the traffic took from a car nobody steers since.
       EXPECT_GT(at(d, "/objects/GameManagerGP/reviveChances").get<int>(), 0);
       EXPECT_EQ(at(d, "/statics/GameManagerGP.gamestarted"), true);
     }},
    {"double reward",
     std::string(kTimeRaceInSnow) + kStartAndDrive + "call GameManagerGP.LevelClearedfn\nwait 5\n",
     "DoubleRewardButton", "Double_reward_availed",
     [](const Json& before, const Json& d) {
       const int total =
           std::stoi(at(before, "/objects/GameManagerGP/totalrewardcomplete/text").get<std::string>());
       EXPECT_GT(total, 0);
       EXPECT_EQ(pref(d, "coins"), pref(before, "coins") + total) << "the level's total paid once more";
       EXPECT_EQ(at(d, "/objects/GameManagerGP/totalrewardcomplete/text"), std::to_string(2 * total));
       EXPECT_FALSE(shown(d, "doublereward_btn"));
     }},
    {"race level skip", std::string(kTimeRaceInSnow) + kStartAndDrive + "press SkipButton\nwait 0.5\n",
     "VideoButton", "Level_skipped_from_GP",
     [](const Json&, const Json& d) {
       EXPECT_EQ(at(d, "/scene"), "MainMenu") << "back to the level grid";
       EXPECT_EQ(pref(d, "levelstime"), 4) << "level 4 counts as done: level 5 opens";
     }},
    {"free coins in the garage", std::string(kMenu) + "button Mainmenu playmenu\nwait 0.5\n",
     "MoreCoinsButton", "Free_coins_added",
     [](const Json& before, const Json& d) { EXPECT_EQ(pref(d, "coins"), pref(before, "coins") + 5000); }},
    {"car 1 in the garage",
     std::string(kMenu) + "button Mainmenu playmenu\nbutton Mainmenu carnext\nwait 0.5\n",
     "UnlockVideoButton", nullptr,
     [](const Json& before, const Json& d) {
       EXPECT_EQ(pref(before, "unlock1"), 0);
       EXPECT_EQ(pref(d, "unlock1"), 1) << "car 1 is the player's";
       EXPECT_EQ(pref(d, "coins"), pref(before, "coins")) << "and cost nothing";
     }},
    {"menu level skip",
     std::string(kMenu) +
         "button Mainmenu playmenu\nbutton Mainmenu carselectionplay\nbutton Mainmenu modeone\n"
         "button Mainmenu envone\nwait 0.5\n",
     "SkipLevelButton", "Level_skipped_from_MM",
     [](const Json& before, const Json& d) {
       EXPECT_EQ(pref(d, "levelstime"), pref(before, "levelstime") + 1) << "the next level opens";
     }},
};

// The game's state before the button is pressed and after its video has ended
// the way `outcome` (a script's `ad` word) says.
std::pair<Json, Json> pressAndWatch(const VideoButton& b, const std::string& outcome) {
  GameRun game;
  game.script(b.toThePage + "ad " + outcome + "\ndump before.json\npress " + b.button + "\n" + kWatchIt +
                  "dump after.json\n",
              {"--seed", "3"});
  return {game.dump("before.json"), game.dump("after.json")};
}

TEST(VideoReward, EveryVideoButtonPlaysTheVideoAndGrantsWhatItsPagePromised) {
  for (const VideoButton& b : kButtons) {
    SCOPED_TRACE(b.name);
    const auto [before, after] = pressAndWatch(b, "earned");
    if (b.event) {
      EXPECT_EQ(count(at(after, "/events"), b.event), 1);
    }
    b.promised(before, after);
  }
}

TEST(VideoReward, AVideoClosedEarlyGrantsNothing) {
  for (const VideoButton& b : kButtons) {
    SCOPED_TRACE(b.name);
    const auto [before, after] = pressAndWatch(b, "closed");
    for (const char* key : {"coins", "unlock1", "levelstime", "nextToLevel"})
      EXPECT_EQ(pref(after, key), pref(before, key)) << key;
    EXPECT_EQ(at(after, "/scene"), at(before, "/scene"));
    if (b.event) {
      EXPECT_EQ(count(at(after, "/events"), b.event), 0);
    }
  }
}

}  // namespace
}  // namespace rf::test
