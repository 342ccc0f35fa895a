/*
 * Checks which state ends with a run of the application, which is cleared by a new race and which
 * lives on across scene loads. The tests write statics and preferences directly, pass one of those
 * boundaries, then read the values back. Order matters throughout: state is dirtied or stored
 * before the app is rebuilt or the race started, because that step is what the checks judge. The
 * app held by the fixture is replaced within a test where a second run is needed.
 */
#include <gtest/gtest.h>

#include "engine/core/Reflect.hpp"
#include "engine/core/StaticState.hpp"
#include "game/services/AdController.hpp"
#include "game/services/AnalyticsBootstrap.hpp"
#include "game/state/PrefKeys.hpp"
#include "game/state/Prefs.hpp"
#include "tests/game/race/RaceFixture.hpp"

namespace rf::test {
namespace {

using SavedState = RaceFixture;

// Cross-scene statics belong to a run of the application, not to the process.
TEST_F(SavedState, EveryCrossSceneStaticStartsAtZeroInAFreshRun) {
  startRace(keys::TimeMode, 5, 0, 3);
  seconds(2.0f);
  // Every value written here is non-zero or true, so a static that survives the restart fails a
  // check below.
  Nib_Timer::Count = 12.0f;
  Mainmenu::LastselectedCar = 4;
  Mainmenu::iswvforcoins = Mainmenu::iswvforlvlskip = Mainmenu::iswvforcar2 = true;
  GameManagerGP::gamestarted = GameManagerGP::iswvforfinishedtime = GameManagerGP::iswvforfinishedfuel = true;
  GameManagerGP::iswvforfinishedlife = GameManagerGP::iswvfordoublereward =
      GameManagerGP::iswvforskiplvlreward = true;
  // The old app is destroyed before the next one is built, so the two runs do not overlap.
  app.reset();
  makeApp();
  EXPECT_EQ(Mainmenu::lvlnumber, 0);
  EXPECT_EQ(Mainmenu::OnDisplayCar, 0);
  EXPECT_EQ(Mainmenu::LastselectedCar, 0);
  EXPECT_FALSE(Mainmenu::iswvforcoins || Mainmenu::iswvforlvlskip || Mainmenu::iswvforcar2);
  EXPECT_FALSE(GameManagerGP::gamestarted || GameManagerGP::iswvforfinishedtime ||
               GameManagerGP::iswvforfinishedfuel);
  EXPECT_FALSE(GameManagerGP::iswvforfinishedlife || GameManagerGP::iswvfordoublereward ||
               GameManagerGP::iswvforskiplvlreward);
  EXPECT_EQ(Nib_Timer::Count, 0.0f);
  EXPECT_FALSE(Nib_Timer::startcountdown);
  EXPECT_FALSE(GameManagerGP::instance);
  EXPECT_FALSE(Nib_Timer::instance);
}

TEST_F(SavedState, StaticsAreListedUnderTheirClassNames) {
  // Collects names and ignores values. Declaring any field overload here hides the base class's
  // others, so the using line brings them back into view.
  struct Names : NumberFieldVisitor {
    using NumberFieldVisitor::field;
    std::vector<std::string> seen;
    void field(std::string_view n, int&) override { seen.emplace_back(n); }
    void field(std::string_view n, float&) override { seen.emplace_back(n); }
    void field(std::string_view n, bool&) override { seen.emplace_back(n); }
  } names;
  StaticState::visit(names);
  // The check runs one way: each name listed must have been visited, while further statics may be
  // registered without failing it.
  for (const char* expected :
       {"Mainmenu.lvlnumber", "Mainmenu.OnDisplayCar", "Mainmenu.LastselectedCar", "Mainmenu.iswvforcoins",
        "Mainmenu.iswvforlvlskip", "Mainmenu.iswvforcar2", "GameManagerGP.gamestarted",
        "GameManagerGP.iswvforfinishedtime", "GameManagerGP.iswvforfinishedfuel",
        "GameManagerGP.iswvforfinishedlife", "GameManagerGP.iswvfordoublereward",
        "GameManagerGP.iswvforskiplvlreward", "Nib_Timer.Count", "Nib_Timer.startcountdown"})
    EXPECT_NE(std::find(names.seen.begin(), names.seen.end(), expected), names.seen.end()) << expected;
}

// Statics keep their values when a scene is replaced, so race setup has to clear them itself or an
// old video request would carry into the new race.
TEST_F(SavedState, RaceSetupClearsItsRequestFlags) {
  makeApp();
  GameManagerGP::iswvforfinishedlife = GameManagerGP::iswvfordoublereward = true;
  GameManagerGP::gamestarted = true;
  Mainmenu::iswvforcoins = true;  // the menu's own flag waits for the menu
  startRace(keys::FreeMode, 0);
  EXPECT_FALSE(GameManagerGP::iswvforfinishedlife);
  EXPECT_FALSE(GameManagerGP::iswvfordoublereward);
  EXPECT_FALSE(GameManagerGP::gamestarted);
  EXPECT_TRUE(Mainmenu::iswvforcoins);
}

TEST_F(SavedState, KeysReadTheirDefaultsOnAFreshInstall) {
  makeApp();
  EXPECT_EQ(readPref(app->world, keys::Mode), 0);
  EXPECT_EQ(readPref(app->world, keys::Env), 0);
  EXPECT_EQ(readPref(app->world, keys::playername), "Player");
  EXPECT_EQ(readPref(app->world, keys::playernameInRace), "");
  // The volumes' first-run values are in place before any scene, so a fresh
  // install is heard from its first race on.
  EXPECT_EQ(readPref(app->world, keys::MusicVolpp), 1.0f);
  EXPECT_EQ(readPref(app->world, keys::musicvalue), 1.0f);
  EXPECT_EQ(keys::unlockName(3), "unlock3");
}

TEST_F(SavedState, ServicesLiveAcrossSceneLoadsAndDuplicatesGo) {
  startRace(keys::FreeMode, 0);
  ASSERT_TRUE(AdController::Instance);
  ASSERT_TRUE(AnalyticsBootstrap::Instance);
  // Taken before the second component exists, so the last check proves that the survivor is the
  // original and not a newcomer.
  const Ref<AnalyticsBootstrap> first = AnalyticsBootstrap::Instance;
  GameObject& extra = app->world.create("MoreServices");
  extra.add<AnalyticsBootstrap>();
  // Reads false once the object is destroyed; the plain reference must not be used after the
  // frames below.
  const ObjRef duplicate(extra);
  frames(2);
  EXPECT_FALSE(duplicate);
  app->world.loadSceneNow("MainMenu");
  frames(1);
  EXPECT_EQ(AnalyticsBootstrap::Instance.get(), first.get());
}

TEST_F(SavedState, EventsNeedMemoryClassTwo) {
  for (int ram : {1, 2}) {
    app.reset();
    makeApp();
    // Stored before the race starts, since the selection event sent by that start is the one
    // counted.
    app->prefs->setInt("RAMValue", ram);
    startRace(keys::TimeMode, 1);
    EXPECT_EQ(events().size(), ram >= 2 ? 1u : 0u) << ram;
  }
}

}  // namespace
}  // namespace rf::test
