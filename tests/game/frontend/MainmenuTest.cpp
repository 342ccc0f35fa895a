// The menu's start sequence, coin display and command table.
#include <map>

#include "MenuFixture.hpp"
#include "engine/automation/StateDump.hpp"

namespace rf::test {
namespace {

using MainmenuTest = MenuFixture;

// Checks what the menu does on its start and for its command words. A test puts values into the
// store or the menu's static fields, calls openMenu(), and compares panels, keys, texts and sent
// events. openMenu() loads the scene again and runs 1.1 s, so whatever the start sequence reads
// has to be set before it. The store and the static fields outlive such a reload, which lets one
// test play several visits. send() hands its word straight to Mainmenu_Buttons(), with no button
// press in between.
TEST_F(MainmenuTest, EveryStartTopsTheBalanceUpToTheStartingAmountAndNeverLowersIt) {
  // The limit from both sides: 99999 is raised by one coin, 100000 stays, and a richer 250000 is
  // not cut down.
  const struct {
    int stored, shown;
  } cases[] = {{0, 100000}, {99999, 100000}, {100000, 100000}, {250000, 250000}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.stored);
    app->prefs->setInt("coins", c.stored);
    openMenu();
    EXPECT_EQ(pref("coins"), c.shown);
    for (const Ref<Text>& t : mm().coinsText) EXPECT_EQ(t->text, std::to_string(c.shown));
  }
}

TEST_F(MainmenuTest, EveryCoinTextFollowsTheBalanceInTheNextFrame) {
  openMenu();
  ASSERT_GE(mm().coinsText.size(), 2u);  // the main page and the garage
  // Written straight to the store without reopening the menu, so the texts must pick it up by
  // themselves within a frame.
  app->prefs->setInt("coins", 123456);
  frames(1);
  for (const Ref<Text>& t : mm().coinsText) EXPECT_EQ(t->text, "123456");
}

TEST_F(MainmenuTest, TheStartSequenceCoversTheFirstSecondThenShowsTheMainPage) {
  // Loaded by hand because openMenu() would already have run past the second that is looked at
  // here.
  app->world.loadSceneNow("MainMenu");
  frames(1);
  auto* menu = app->world.findObjectOfType<Mainmenu>();
  ASSERT_NE(menu, nullptr);
  EXPECT_TRUE(shown(menu->RemoveLoadingPanel));
  EXPECT_FALSE(shown(menu->Mainmenu_panel));
  // 0.9 s stays inside the first second and the next 0.2 s crosses its end.
  seconds(0.9f);
  EXPECT_TRUE(shown(menu->RemoveLoadingPanel));
  seconds(0.2f);
  EXPECT_FALSE(shown(menu->RemoveLoadingPanel));
  EXPECT_TRUE(shown(menu->Mainmenu_panel));
  EXPECT_EQ(Mainmenu::instance.get(), menu);
  EXPECT_TRUE(platform().neverSleep());
}

TEST_F(MainmenuTest, TheDailyPageTakesTheFirstRunFlagBeforeTheMenuAndTheProfileOpensUntilSaved) {
  // The volumes got their first values at start-up; the menu's first-run step
  // would overwrite them, but the daily-reward page, started with the scene,
  // has taken the shared flag for its first countdown by then.
  app->prefs->setFloat("musicvalue", 0.25f);
  openMenu();
  EXPECT_EQ(pref("ft"), 1);
  EXPECT_EQ(prefFloat("musicvalue"), 0.25f);
  EXPECT_NE(app->prefs->getString("_timer"), "");
  EXPECT_TRUE(shown(mm().AvatarnNamePanel));
  // A later start keeps what the player applied; a saved profile stays closed.
  app->prefs->setFloat("musicvalue", 0.4f);
  // The mark that doneButton() stores with a saved profile; without it the page would open again.
  app->prefs->setInt("comefirst", 1);
  openMenu();
  EXPECT_EQ(prefFloat("musicvalue"), 0.4f);
  EXPECT_FALSE(shown(mm().AvatarnNamePanel));
}

TEST_F(MainmenuTest, TheStartSequenceClearsTheMenuRequestsAndShowsTheLastConfirmedCar) {
  // Static fields survive a scene load, so requests left over from an earlier visit are still
  // raised when the menu starts.
  Mainmenu::iswvforcoins = Mainmenu::iswvforlvlskip = Mainmenu::iswvforcar2 = true;
  Mainmenu::LastselectedCar = 3;
  // Differs from the confirmed car 3, so the start has to put the display back from 5 to 3.
  Mainmenu::OnDisplayCar = 5;
  openMenu();
  EXPECT_FALSE(Mainmenu::iswvforcoins || Mainmenu::iswvforlvlskip || Mainmenu::iswvforcar2);
  EXPECT_EQ(Mainmenu::OnDisplayCar, 3);
  for (int i = 0; i < Mainmenu::kCarCount; ++i) EXPECT_EQ(mm().Cars[i]->activeSelf(), i == 3) << i;
  EXPECT_TRUE(mm().playbutton->activeSelf());
  EXPECT_FALSE(mm().UnlockMessage->activeSelf());
}

TEST_F(MainmenuTest, TheProfileCornerShowsTheStoredAvatarAndNameOrPlayer) {
  openMenu();
  EXPECT_EQ(mm().MMavatarname->text, "Player");
  app->prefs->setString("playername", "Ann");
  // The name went into the store directly, so the menu is opened again to read it.
  openMenu();
  EXPECT_EQ(mm().MMavatarname->text, "Ann");
}

// The race asked to come back to the level choice: the menu opens there once.
TEST_F(MainmenuTest, NextToLevelOpensTheGridOfTheStoredModeOrTheRoadChoiceInFreeMode) {
  // Mode 0 leads to the time grid, 1 to the fuel grid and 2 to the roads. Mode 7 is none of these:
  // the request is still used up, but neither a grid, the roads nor the main page shows.
  const struct {
    int mode;
    bool time, fuel, roads, main;
  } cases[] = {
      {0, true, false, false, false},
      {1, false, true, false, false},
      {2, false, false, true, false},
      {7, false, false, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.mode);
    app->prefs->setInt("Mode", c.mode);
    app->prefs->setInt("nextToLevel", 1);
    // Marks the profile as saved, so its page does not open on top of this start.
    app->prefs->setInt("comefirst", 1);
    openMenu();
    EXPECT_EQ(pref("nextToLevel"), 0);
    EXPECT_EQ(shown(mm().LevelSelection_panel_time), c.time);
    EXPECT_EQ(shown(mm().LevelSelection_panel_fuel), c.fuel);
    EXPECT_EQ(shown(mm().EnvironmentSelectionPanel), c.roads);
    EXPECT_EQ(shown(mm().Mainmenu_panel), c.main);
    // Consumed: the next visit opens on the main page.
    openMenu();
    EXPECT_TRUE(shown(mm().Mainmenu_panel));
    EXPECT_FALSE(shown(mm().LevelSelection_panel_time) || shown(mm().LevelSelection_panel_fuel));
  }
}

// Which panels show after a command, from the page the command belongs to.
TEST_F(MainmenuTest, TheNavigationCommandsMoveBetweenThePages) {
  app->prefs->setInt("comefirst", 1);
  openMenu();
  // Reads the panels anew on each call, so it has to be called after the command under test.
  auto panels = [this] {
    return std::map<std::string, bool>{
        {"main", shown(mm().Mainmenu_panel)},
        {"garage", shown(mm().CarSelection_panel)},
        {"modes", shown(mm().ModeSelectionPanel)},
        {"roads", shown(mm().EnvironmentSelectionPanel)},
        {"time", shown(mm().LevelSelection_panel_time)},
        {"fuel", shown(mm().LevelSelection_panel_fuel)},
        {"quit", shown(mm().Quit_panel)},
        {"settings", shown(mm().Setting_panel)},
    };
  };
  // Each word starts from the page the step before it left, so the order matters. The road word
  // opens the grid of the mode chosen earlier: "envtwo" after "modetwo" gives fuel, "envone" after
  // "modeone" gives time.
  const struct {
    const char* word;
    const char* nowShown;  // the only page shown afterwards
  } path[] = {
      {"playmenu", "garage"},  {"carselectionback", "main"},
      {"playmenu", "garage"},  {"carselectionplay", "modes"},
      {"modesback", "garage"}, {"carselectionplay", "modes"},
      {"modeone", "roads"},    {"environmentback", "modes"},
      {"modetwo", "roads"},    {"envtwo", "fuel"},
      {"levelsback", "roads"}, {"environmentback", "modes"},
      {"modeone", "roads"},    {"envone", "time"},
      {"levelsback", "roads"},
  };
  for (const auto& step : path) {
    SCOPED_TRACE(step.word);
    send(step.word);
    // Compares every page in the map, so an old page left open fails as well as a new one that
    // stayed shut.
    for (const auto& [name, isShown] : panels()) EXPECT_EQ(isShown, name == step.nowShown) << name;
  }
  // The path ended on the roads; these three words walk back to the main page, where "quit"
  // belongs.
  send("environmentback");
  send("modesback");
  send("carselectionback");
  send("quit");
  EXPECT_TRUE(shown(mm().Quit_panel));
  EXPECT_FALSE(shown(mm().Mainmenu_panel));
  send("no");
  EXPECT_TRUE(shown(mm().Mainmenu_panel));
  // Opening the question and answering "no" must not reach the platform; the request comes with
  // "yes".
  EXPECT_FALSE(platform().quitRequested());
  send("yes");
  EXPECT_TRUE(platform().quitRequested());
}

TEST_F(MainmenuTest, ModeAndRoadCommandsStoreTheChoiceAndSendTheirEvents) {
  openMenu();
  const struct {
    const char* word;
    const char* key;
    int value;
    const char* event;
  } cases[] = {
      {"modeone", "Mode", 0, "time_mode_selected"},       {"modetwo", "Mode", 1, "fuel_mode_selected"},
      {"modethree", "Mode", 2, "infinity_mode_selected"}, {"envone", "Env", 0, "desert_environment_selected"},
      {"envtwo", "Env", 1, "snow_environment_selected"},  {"envthree", "Env", 2, "city_environment_selected"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.word);
    // 9 is none of the stored choices, so the value found afterwards must come from the command.
    app->prefs->setInt(c.key, 9);
    send(c.word);
    EXPECT_EQ(pref(c.key), c.value);
    // Exactly one, so opening the menu and the earlier words may not have sent this event.
    EXPECT_EQ(count(c.event), 1);
  }
}

TEST_F(MainmenuTest, FreeModeLoadsTheRaceFourSecondsAfterTheRoadChoice) {
  openMenu();
  send("modethree");
  // Free mode has no level to choose, so the road is the last choice and the loading panel follows
  // at once.
  send("envthree");
  EXPECT_TRUE(shown(mm().Loading_panel));
  EXPECT_FALSE(shown(mm().LevelSelection_panel_time) || shown(mm().LevelSelection_panel_fuel));
  seconds(3.9f);
  EXPECT_EQ(app->world.sceneName(), "MainMenu");
  seconds(0.2f);
  EXPECT_EQ(app->world.sceneName(), "GPC");
}

TEST_F(MainmenuTest, ShareRateAndMoreHandTheirTextOrPageToThePlatform) {
  openMenu();
  send("share");
  send("rateus");
  send("more");
  ASSERT_EQ(platform().shares.size(), 1u);
  EXPECT_EQ(platform().shares[0], "Roadflick\n" + mm().storePageUrl);
  // The sizes are asserted before indexing. The pages arrive in the order of the words, "rateus"
  // first and "more" second.
  ASSERT_EQ(platform().urls.size(), 2u);
  EXPECT_EQ(platform().urls[0], mm().storePageUrl);
  EXPECT_EQ(platform().urls[1], mm().developerPageUrl);
  EXPECT_NE(mm().storePageUrl.find("/store/apps/details?id="), std::string::npos);
  EXPECT_NE(mm().developerPageUrl.find("/store/apps/developer?id="), std::string::npos);
}

TEST_F(MainmenuTest, SettingsOpenOnTheAppliedVolumesCancelRestoresThemAndApplyKeepsTheSliders) {
  openMenu();
  app->prefs->setFloat("musicvalue", 0.5f);
  // The slider key differs from the applied 0.5 on purpose: opening the settings has to copy the
  // applied value over it.
  app->prefs->setFloat("MusicVolpp", 0.9f);
  send("settings");
  EXPECT_TRUE(shown(mm().Setting_panel));
  EXPECT_EQ(prefFloat("MusicVolpp"), 0.5f);
  app->prefs->setFloat("MusicVolpp", 0.2f);  // a slider moved
  send("settingcancel");
  EXPECT_EQ(prefFloat("MusicVolpp"), 0.5f);
  EXPECT_TRUE(shown(mm().Mainmenu_panel));
  send("settings");
  app->prefs->setFloat("SoundVolpp", 0.3f);
  send("settingapply");
  // Apply copies the other way, from the slider key to the applied key.
  EXPECT_EQ(prefFloat("soundvalue"), 0.3f);
  EXPECT_FALSE(shown(mm().Setting_panel));
}

// A word the table does not know leaves every panel, key and field as it was.
TEST_F(MainmenuTest, AnUnknownCommandWordChangesNothing) {
  openMenu();
  send("playmenu");
  const std::string before = dumpText(stateDump(app->world));
  // Near misses of real words: other case, a trailing blank, one letter too many. A match must be
  // exact.
  for (const char* word : {"", "PLAYMENU", "playmenu ", "envfour", "yess"}) send(word);
  EXPECT_EQ(dumpText(stateDump(app->world)), before);
  // "yess" is one letter away from the word that quits, so the platform is asked as well.
  EXPECT_FALSE(platform().quitRequested());
}

}  // namespace
}  // namespace rf::test
