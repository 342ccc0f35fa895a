// The autopilot in the real race scene: a whole race through the on-screen
// buttons, the answers to the continue offers, and a long drive that keeps the
// number of live objects bounded.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "app/App.hpp"
#include "app/Launch.hpp"
#include "content/race/UiKit.hpp"
#include "game/autopilot/AutopilotHost.hpp"
#include "game/race/GameManagerGP.hpp"
#include "game/race/Nib_Timer.hpp"
#include "game/road/TrafficGenrator.hpp"

namespace rf {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

class AutopilotRace : public ::testing::Test {
 protected:
  void start(RaceChoice choice, AutopilotSettings settings = {}, int coins = 0, uint64_t seed = 1) {
    Config config;
    ASSERT_TRUE(config.load(RF_CONFIG_FILE));
    app = std::make_unique<App>(seed, makeMemoryPrefStore(), std::make_unique<HeadlessPlatform>(),
                                std::move(config));
    Options o;
    o.race = choice;
    ASSERT_EQ(startScene(*app, o), "");
    app->prefs->setInt("coins", coins);
    app->world.surviveSceneLoads(installDriver(settings));
  }
  // The driver on its own object, reporting its races and how it stopped to this fixture.
  GameObject& installDriver(AutopilotSettings settings = {}) {
    auto made = std::make_unique<Autopilot>(
        settings, [this](const RaceSummary& s) { summaries.push_back(s); },
        [this](int code, const std::string& why) {
          finished = true;
          exitCode = code;
          stopLine = why;
        });
    pilot = made.get();
    GameObject& host = app->world.create("Autopilot");
    host.add<AutopilotHost>(std::move(made));
    return host;
  }
  // Runs until the autopilot is done or `seconds` of frames have passed; `each` sees every frame.
  void run(float seconds, const std::function<void()>& each = {}) {
    for (int i = 0; i < static_cast<int>(seconds / kFrame) && !finished; ++i) {
      app->step(kFrame);
      if (each) each();
    }
  }
  void runUntilDriving() {
    for (int i = 0; i < 60 * 30 && !GameManagerGP::gamestarted; ++i) app->step(kFrame);
    ASSERT_TRUE(GameManagerGP::gamestarted);
  }
  GameObject& player() { return *GameManagerGP::instance->mainplayer; }
  std::unique_ptr<App> app;
  Autopilot* pilot = nullptr;
  std::vector<RaceSummary> summaries;
  bool finished = false;
  int exitCode = -1;
  std::string stopLine;
};

TEST_F(AutopilotRace, PlaysAWholeTimeRaceThroughTheButtons) {
  start({0, 0, 1, 0});
  float lowestX = 1e9f, highestX = -1e9f;
  run(200, [&] {
    if (!GameManagerGP::instance) return;
    lowestX = std::min(lowestX, player().transform().position().x);
    highestX = std::max(highestX, player().transform().position().x);
  });
  ASSERT_TRUE(finished);
  ASSERT_EQ(summaries.size(), 1u);
  const RaceSummary& s = summaries[0];
  EXPECT_EQ(s.result, "complete");
  EXPECT_EQ(s.mode, "time");
  EXPECT_EQ(s.environment, "desert");
  EXPECT_EQ(s.level, 1);
  EXPECT_GE(s.distance, 2990.0f);
  EXPECT_GT(s.time, 30.0f);
  EXPECT_GE(s.livesLeft, 1);
  EXPECT_EQ(s.line().rfind("autopilot: mode=time env=desert level=1 distance=", 0), 0u) << s.line();
  EXPECT_GT(highestX - lowestX, 4.0f) << "it steered around traffic";
}

TEST_F(AutopilotRace, GoesOnToTheNextLevelPastTheRatingPageWhenTold) {
  AutopilotSettings settings;
  settings.onComplete = AutopilotSettings::After::Next;
  settings.races = 2;
  start({0, 2, 5, 0}, settings);  // level 5 asks for a rating before its complete page
  run(400);
  ASSERT_EQ(summaries.size(), 2u);
  EXPECT_EQ(summaries[0].level, 5);
  EXPECT_EQ(summaries[1].level, 6);
  EXPECT_EQ(summaries[1].result, "complete");
  EXPECT_TRUE(finished);
}

TEST_F(AutopilotRace, GivesUpWhenTheCoinsDoNotCoverAContinue) {
  start({0, 1, 2, 1}, {}, 1000);
  runUntilDriving();
  Nib_Timer::Count = 0.05f;
  run(30);
  ASSERT_EQ(summaries.size(), 1u);
  EXPECT_EQ(summaries[0].result, "failed");
  EXPECT_EQ(app->prefs->getInt("coins"), 1000 + summaries[0].coinCash + summaries[0].nearMissCash);
}

TEST_F(AutopilotRace, PaysToContinueWhenItCan) {
  start({0, 2, 3, 2}, {}, 5000);
  runUntilDriving();
  Nib_Timer::Count = 0.05f;
  run(3);
  EXPECT_EQ(app->prefs->getInt("coins"), 4000);
  EXPECT_TRUE(GameManagerGP::gamestarted);
  EXPECT_GT(Nib_Timer::Count, 15.0f);
  EXPECT_TRUE(summaries.empty());
}

// A run that stops after a finished level stops once the level end has paid
// and stored the level; a plan that leads to the menu plays on through the
// menu's buttons to the next unfinished level.
TEST_F(AutopilotRace, EndsEveryRunAndPaysItsLastRace) {
  using After = AutopilotSettings::After;
  const struct {
    const char* name;
    RaceChoice race;
    After onComplete;
    int races;  // allowed
    int played;
    int coins;       // 0: the balance after the race is what the level end paid
    int storedTime;  // time mode's progress before the run
    const char* lastRace;
    int levelsTime, levelsFuel;
  } cases[] = {
      {"stop after level 1", {0, 0, 1, 0}, After::Stop, 5, 1, 0, 0, "time 1", 1, 0},
      {"home after level 1", {0, 0, 1, 0}, After::Home, 2, 2, 0, 0, "time 2", 2, 0},
      // Time mode is finished: the menu leads on to fuel mode's first level.
      {"next after level 30", {0, 2, 30, 0}, After::Next, 2, 2, 1000000, 29, "fuel 1", 29, 1},
  };
  for (const auto& c : cases) {
    AutopilotSettings settings;
    settings.onComplete = c.onComplete;
    settings.races = c.races;
    summaries.clear();
    finished = false;
    start(c.race, settings, c.coins);
    app->prefs->setInt("levelstime", c.storedTime);
    run(900);
    ASSERT_TRUE(finished) << c.name;
    EXPECT_EQ(exitCode, 0) << c.name << ": " << stopLine;
    ASSERT_EQ(summaries.size(), static_cast<size_t>(c.played)) << c.name;
    const RaceSummary& last = summaries.back();
    EXPECT_EQ(last.result, "complete") << c.name;
    EXPECT_EQ(last.mode + " " + std::to_string(last.level), c.lastRace) << c.name;
    EXPECT_EQ(app->prefs->getInt("levelstime"), c.levelsTime) << c.name;
    EXPECT_EQ(app->prefs->getInt("levelsfuel"), c.levelsFuel) << c.name;
    if (c.coins == 0) {
      int cash = 0;
      for (const RaceSummary& s : summaries) cash += s.coinCash + s.nearMissCash;
      EXPECT_GE(app->prefs->getInt("coins"), cash + 1400 * c.played)
          << c.name << ": a level reward was not paid";
    }
  }
}

// No race asked for: the first launch's questions, the profile page, the
// menu's pages, then the first level, paid and stored.
TEST_F(AutopilotRace, WithoutARaceItPlaysFromTheFirstLaunchThroughTheMenu) {
  app = std::make_unique<App>(1, makeMemoryPrefStore(), std::make_unique<HeadlessPlatform>(), Config());
  ASSERT_EQ(startScene(*app, Options{}), "");
  auto made = std::make_unique<Autopilot>(
      AutopilotSettings{}, [this](const RaceSummary& s) { summaries.push_back(s); },
      [this](int code, const std::string& why) {
        finished = true;
        exitCode = code;
        stopLine = why;
      });
  GameObject& host = app->world.create("Autopilot");
  host.add<AutopilotHost>(std::move(made));
  app->world.surviveSceneLoads(host);
  run(200);
  ASSERT_TRUE(finished);
  EXPECT_EQ(exitCode, 0) << stopLine;
  ASSERT_EQ(summaries.size(), 1u);
  EXPECT_EQ(summaries[0].line().rfind("autopilot: mode=time env=desert level=1 ", 0), 0u)
      << summaries[0].line();
  EXPECT_EQ(summaries[0].result, "complete");
  EXPECT_EQ(app->prefs->getInt("levelstime"), 1);
  EXPECT_EQ(app->prefs->getInt("firstopen"), 1) << "the privacy notice was accepted";
  EXPECT_EQ(app->prefs->getInt("comefirst"), 1) << "the profile page was closed";
  EXPECT_GT(app->prefs->getInt("coins"), 100000 + 1400);
}

TEST_F(AutopilotRace, StopsAfterTenSecondsWithNothingToPress) {
  app = std::make_unique<App>(1, makeMemoryPrefStore(), std::make_unique<HeadlessPlatform>(), Config());
  installDriver();
  run(9.5f);
  EXPECT_FALSE(finished);
  run(1.0f);
  EXPECT_TRUE(finished);
  EXPECT_EQ(exitCode, 1);
  EXPECT_EQ(stopLine, "autopilot: nothing to press on scene '' for 10 s; stopping");
}

// A page whose back button leads nowhere: the driver presses it again and
// again, and gives up once a minute in the menus has brought no race.
TEST_F(AutopilotRace, GivesUpWhenTheMenusLeadToNoRace) {
  app = std::make_unique<App>(1, makeMemoryPrefStore(), std::make_unique<HeadlessPlatform>(), Config());
  GameObject& canvas = app->world.create("Canvas");
  canvas.add<Canvas>();
  GameObject& page = ui::stretched(app->world, canvas, "Page");
  page.add<Image>().raycastTarget = true;
  int presses = 0;
  ui::button(app->world, page, "BackButton", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 80}}, Vec4(1.0f),
             "BACK", [&presses] { ++presses; });
  installDriver();
  run(59.5f);
  EXPECT_FALSE(finished);
  EXPECT_GT(presses, 100);
  run(1.0f);
  EXPECT_TRUE(finished);
  EXPECT_EQ(exitCode, 1);
  EXPECT_EQ(stopLine, "autopilot: found no way from scene '' to a race in 60 s; stopping");
}

TEST_F(AutopilotRace, TenMinutesOfDrivingKeepTheLiveObjectsBounded) {
  AutopilotSettings settings;
  settings.maxRaceSeconds = 700;
  start({2, 1, 0, 3}, settings, 1000000);  // free mode, snow, two-way traffic
  runUntilDriving();
  // Every live object, pickups included: the ones driven past are destroyed too.
  std::vector<size_t> counts;  // one sample every 10 s
  int frame = 0;
  run(600, [&] {
    if (++frame % 600 == 0) counts.push_back(app->world.objects().size());
  });
  ASSERT_GE(counts.size(), 59u);
  EXPECT_TRUE(summaries.empty()) << summaries[0].line();
  EXPECT_GT(player().transform().position().z, 20000.0f);
  const size_t firstHalf = *std::max_element(counts.begin(), counts.begin() + 30);
  const size_t secondHalf = *std::max_element(counts.begin() + 30, counts.end());
  EXPECT_LE(secondHalf, firstHalf + firstHalf / 10) << "objects pile up";
  EXPECT_LE(TrafficGenrator::_instance->carLimitForTraffic, TrafficGenrator::_instance->maxActiveCars + 1);
}

}  // namespace
}  // namespace rf
