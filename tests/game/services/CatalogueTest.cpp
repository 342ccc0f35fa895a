// Every event of the catalogue comes from the action that names it, and that
// action sends no other event: the race's rows and the menu's.
#include <functional>

#include "game/frontend/Mainmenu.hpp"
#include "game/state/PrefKeys.hpp"
#include "tests/game/race/EndFixture.hpp"

namespace rf::test {
namespace {

// Runs each row of a table in an app of its own. The setup brings the game to the right place, the
// number of events is noted, the action runs, and only what was sent after the mark is returned. A
// row passes when that is exactly its one event, so a missing event and an additional one both
// fail.
class Catalogue : public EndFixture {
 public:
  // The rows' steps reach the race through a Catalogue&.
  using EndFixture::drive;
  using EndFixture::finish;
  using RaceFixture::gm;
  using RaceFixture::startRace;
  using RaceFixture::untilServed;
  using RaceFixture::watchToTheEnd;
  using Step = std::function<void(Catalogue&)>;
  // The setup may be null, as in the rows where starting the race is itself the action. The action
  // is called unchecked and must be set.
  struct Row {
    const char* event;
    Step setup;   // brings the game to where the action is possible; its events do not count
    Step action;  // the action the catalogue names
  };

  // Calls the manager's method directly, so a row need not wait for time, fuel or life to run out
  // during the race.
  void offer(int mode, int level, void (GameManagerGP::*open)()) {
    drive(mode, level);
    (gm().*open)();
  }
  // A video that will not show, so that asking sends only the asking event.
  void noVideos() { videos().script(LocalVideoService::Viewer::NoFill); }
  // From here on a requested video plays and earns its reward, which the granting rows need.
  void watching() { videos().script(LocalVideoService::Viewer::WatchesToTheEnd); }
  void press(const char* word) { gm().Gameplay_Buttons(word); }
  // The menu past its start sequence, as a player reaches it.
  void openMenu() {
    app->world.loadSceneNow("MainMenu");
    // Lets the start sequence run out before any button word is sent.
    seconds(1.1f);
  }
  // Needs openMenu first, since it goes through Mainmenu::instance without checking it.
  void say(const char* word) { Mainmenu::instance->Mainmenu_Buttons(word); }

  std::vector<std::string> eventsOf(const Row& row) {
    makeApp();
    // With a memory class below 2 the bootstrap sends nothing, and every row would come back
    // empty.
    app->prefs->setInt("RAMValue", 4);
    if (row.setup) row.setup(*this);
    // A count rather than an iterator, because the action appends to the list and may move its
    // storage.
    const size_t before = events().size();
    row.action(*this);
    // Copied out before the app is reset, so the result does not depend on the app's list.
    std::vector<std::string> sent(events().begin() + static_cast<long>(before), events().end());
    app.reset();
    return sent;
  }
};

using C = Catalogue;

TEST_F(Catalogue, EachEventComesFromItsActionAlone) {
  // Level 3 throughout; only mode and environment vary. The environment numbers match the rows
  // below: 0 desert, 1 snow, 2 city.
  const auto race = [](int mode, int env) { return [mode, env](C& c) { c.startRace(mode, 3, env); }; };
  // Builds the setup and action of an asking row. The page is opened and the videos are switched
  // off in the setup, so the press is the whole action and no reward event can follow it.
  const auto askOn = [](int mode, void (GameManagerGP::*open)(), const char* word) {
    return std::pair<Step, Step>{[mode, open](C& c) {
                                   c.offer(mode, 3, open);
                                   c.noVideos();
                                 },
                                 [word](C& c) { c.press(word); }};
  };
  // The counterpart for a granting row: the press belongs to the setup, so its asking event falls
  // before the mark. For wvgivetime, watch_videoad_for_time is left out and Time_reward_availed is
  // what remains.
  const auto grantOn = [](int mode, void (GameManagerGP::*open)(), const char* word) {
    return std::pair<Step, Step>{[mode, open, word](C& c) {
                                   c.offer(mode, 3, open);
                                   c.watching();
                                   c.press(word);
                                 },
                                 [](C& c) { c.watchToTheEnd(); }};
  };
  const auto life = askOn(keys::TimeMode, &GameManagerGP::lifefinishedfunc, "wvgivelife");
  const auto fuel = askOn(keys::FuelMode, &GameManagerGP::fuelfinishedfunc, "wvgivefuel");
  const auto time = askOn(keys::TimeMode, &GameManagerGP::timefinishedfunc, "wvgivetime");
  const auto lifeGranted = grantOn(keys::TimeMode, &GameManagerGP::lifefinishedfunc, "wvgivelife");
  const auto fuelGranted = grantOn(keys::FuelMode, &GameManagerGP::fuelfinishedfunc, "wvgivefuel");
  const auto timeGranted = grantOn(keys::TimeMode, &GameManagerGP::timefinishedfunc, "wvgivetime");
  // Declines the offer on the page, which is what turns a run-out into a failed level.
  const auto giveUp = [](C& c) { c.gm().canceltimenfuelreward(); };
  // Returns a step rather than running it, so a row that needs more preparation calls the result
  // at once with its Catalogue, as in finished(keys::TimeMode)(c).
  const auto finished = [](int mode) {
    return [mode](C& c) {
      c.drive(mode, 7);
      c.finish();
    };
  };
  const auto inMenu = [](C& c) { c.openMenu(); };
  const auto say = [](const char* word) { return [word](C& c) { c.say(word); }; };
  // A menu video asked for and watched: the action is its end, which grants the reward.
  const auto menuGrant = [](const char* word, const bool& flag) {
    // The flag is taken and captured by reference because untilServed has to see it change; a copy
    // would keep its old value. The reference stays valid after menuGrant returns, since both
    // callers pass a static member of Mainmenu.
    return std::pair<Step, Step>{[word](C& c) {
                                   c.openMenu();
                                   c.watching();
                                   c.say(word);
                                 },
                                 [&flag](C& c) { c.untilServed(flag); }};
  };
  const auto coinsGranted = menuGrant("wvmorecoins", Mainmenu::iswvforcoins);
  const auto skipGranted = menuGrant("wvmorelvls", Mainmenu::iswvforlvlskip);
  // Some steps capture the local helpers by reference, so the rows may only run while this test's
  // scope is alive, as the loop at the end does.
  const Row rows[] = {
      {"time_desert_selected", nullptr, race(keys::TimeMode, 0)},
      {"time_snow_selected", nullptr, race(keys::TimeMode, 1)},
      {"time_city_selected", nullptr, race(keys::TimeMode, 2)},
      {"fuel_desert_selected", nullptr, race(keys::FuelMode, 0)},
      {"fuel_snow_selected", nullptr, race(keys::FuelMode, 1)},
      {"fuel_city_selected", nullptr, race(keys::FuelMode, 2)},
      {"gameplay_pause_pressed", [](C& c) { c.drive(keys::TimeMode, 3); }, [](C& c) { c.press("pause"); }},
      {"doublereward_button_pressed",
       [&](C& c) {
         // The race is finished in the setup, which keeps the completion event of level 7 out of
         // the comparison.
         finished(keys::TimeMode)(c);
         c.noVideos();
       },
       [](C& c) { c.press("wvdoublereward"); }},
      {"watch_videoad_for_life", life.first, life.second},
      {"watch_videoad_for_fuel", fuel.first, fuel.second},
      {"watch_videoad_for_time", time.first, time.second},
      {"Time_reward_availed", timeGranted.first, timeGranted.second},
      {"Fuel_reward_availed", fuelGranted.first, fuelGranted.second},
      {"Life_reward_availed", lifeGranted.first, lifeGranted.second},
      {"Failed_on_free_mode", [](C& c) { c.offer(keys::FreeMode, 0, &GameManagerGP::lifefinishedfunc); },
       giveUp},
      {"Double_reward_availed",
       [&](C& c) {
         finished(keys::TimeMode)(c);
         c.watching();
         // Pressed in the setup, so doublereward_button_pressed does not count and only the grant
         // is left for the action.
         c.press("wvdoublereward");
       },
       [](C& c) { c.watchToTheEnd(); }},
      {"Level_skipped_from_GP",
       [](C& c) {
         // The skip is asked for on the page that opens when time runs out, with the race still
         // unfinished; no completion event is involved.
         c.offer(keys::TimeMode, 3, &GameManagerGP::timefinishedfunc);
         c.watching();
         c.press("wvskiplvl");
       },
       [](C& c) { c.watchToTheEnd(); }},
      {"Completed_Level_7_time_mode", [](C& c) { c.drive(keys::TimeMode, 7); }, [](C& c) { c.finish(); }},
      {"Completed_Level_7_fuel_mode", [](C& c) { c.drive(keys::FuelMode, 7); }, [](C& c) { c.finish(); }},
      {"Failed_Level_7_time_mode", [](C& c) { c.offer(keys::TimeMode, 7, &GameManagerGP::timefinishedfunc); },
       giveUp},
      {"Failed_Level_7_fuel_mode", [](C& c) { c.offer(keys::FuelMode, 7, &GameManagerGP::fuelfinishedfunc); },
       giveUp},
      {"LetsStart_Button_clicked", inMenu, say("playmenu")},
      {"time_mode_selected", inMenu, say("modeone")},
      {"fuel_mode_selected", inMenu, say("modetwo")},
      {"infinity_mode_selected", inMenu, say("modethree")},
      {"desert_environment_selected", inMenu, say("envone")},
      {"snow_environment_selected", inMenu, say("envtwo")},
      {"city_environment_selected", inMenu, say("envthree")},
      {"NextButton_clicked", inMenu, say("carselectionplay")},
      {"VideoRewardedAd_Clicked",
       [](C& c) {
         c.openMenu();
         // Without a video the press sends its click event and no reward can follow.
         c.noVideos();
       },
       say("wvforcar2")},
      {"Free_coins_added", coinsGranted.first, coinsGranted.second},
      {"Level_skipped_from_MM", skipGranted.first, skipGranted.second},
  };
  // EXPECT lets the remaining rows run after a mismatch, and the event name printed with it tells
  // which row failed.
  for (const Row& row : rows) EXPECT_EQ(eventsOf(row), std::vector<std::string>{row.event}) << row.event;
}

// Free mode sends no set-up event and no completion event.
TEST_F(Catalogue, FreeModeSendsNoSetUpOrCompletionEvent) {
  makeApp();
  // Events are switched on, so the empty list below is due to free mode and not to the memory
  // class.
  app->prefs->setInt("RAMValue", 4);
  drive(keys::FreeMode, 0);
  finish();
  // No mark is taken here: everything since the app was made counts, including the start of the
  // race.
  EXPECT_EQ(events(), std::vector<std::string>{});
}

}  // namespace
}  // namespace rf::test
