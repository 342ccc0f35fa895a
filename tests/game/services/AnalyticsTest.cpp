// The analytics bootstrap on the local service: the memory-class rule, the
// dependency check and what reaches the run's event store.
#include "engine/automation/Services.hpp"
#include "game/services/AnalyticsBootstrap.hpp"
#include "game/services/AnalyticsService.hpp"
#include "tests/game/race/RaceFixture.hpp"

namespace rf::test {
namespace {

// Counts what the bootstrap hands over.
struct CountingAnalytics : AnalyticsService {
  void CheckAndFixDependenciesAsync(std::function<void(DependencyStatus, const std::string&)> done) override {
    ++checks;
    done(DependencyStatus::Available, "");
  }
  void LogEvent(const std::string& name) override { events.push_back(name); }
  int checks = 0;
  std::vector<std::string> events;
};

// A store that cannot keep anything, as a full or read-only disk would leave it.
struct BrokenStore : EventStore {
  void record(std::string_view) override {}
  std::string problem() const override { return "disk full"; }
  const std::string& session() const override { return id; }
  std::string id = "broken";
};

// On the menu, whose time runs: the check waits 4.5 s of scaled time.
class Analytics : public RaceFixture {
 protected:
  void startWithMemoryClass(int ram) {
    makeApp();
    app->prefs->setInt("RAMValue", ram);
    startMenu();
  }
  void startMenu() {
    app->world.loadSceneNow("MainMenu");
    frames(1);
    AnalyticsBootstrap::send("time_mode_selected");
  }
  MemoryEventStore& store() { return static_cast<MemoryEventStore&>(*app->eventStore); }
};

TEST_F(Analytics, MemoryClassTwoOrMoreSendsEventsAndChecksTheServiceAfterFourAndAHalfSeconds) {
  struct Case {
    int ram;
    bool on;
  };
  for (const Case c : {Case{0, false}, Case{1, false}, Case{2, true}, Case{4, true}}) {
    SCOPED_TRACE(c.ram);
    makeApp();
    CountingAnalytics counting;
    app->world.provide<AnalyticsService>(&counting);
    app->prefs->setInt("RAMValue", c.ram);
    startMenu();
    seconds(4.4f);
    EXPECT_EQ(counting.checks, 0);
    seconds(0.2f);
    EXPECT_EQ(counting.checks, c.on ? 1 : 0);
    EXPECT_EQ(counting.events,
              c.on ? std::vector<std::string>{"time_mode_selected"} : std::vector<std::string>{});
    seconds(10.0f);
    EXPECT_EQ(counting.checks, c.on ? 1 : 0);  // once per run
    app.reset();
  }
}

// The class is read at every event, not only at start-up.
TEST_F(Analytics, TheMemoryClassIsReadAgainForEveryEvent) {
  startWithMemoryClass(3);
  app->prefs->setInt("RAMValue", 1);
  AnalyticsBootstrap::send("gameplay_pause_pressed");
  app->prefs->setInt("RAMValue", 2);
  AnalyticsBootstrap::send("gameplay_pause_pressed");
  EXPECT_EQ(store().names, (std::vector<std::string>{"time_mode_selected", "gameplay_pause_pressed"}));
}

TEST_F(Analytics, EventsSentBeforeTheCheckHasRunAreStoredAndListed) {
  startWithMemoryClass(2);
  seconds(1.0f);
  AnalyticsBootstrap::send("gameplay_pause_pressed");
  EXPECT_EQ(store().names, (std::vector<std::string>{"time_mode_selected", "gameplay_pause_pressed"}));
  EXPECT_EQ(events(), store().names);  // the dump's list is the same
}

TEST_F(Analytics, AStoreThatCannotKeepEventsFailsTheCheckWithOneErrorLine) {
  makeApp();
  app->setEventStore(std::make_unique<BrokenStore>());
  app->prefs->setInt("RAMValue", 2);
  startMenu();
  seconds(4.6f);
  const auto& lines = app->diagnostics.lines;
  ASSERT_EQ(std::count_if(lines.begin(), lines.end(),
                          [](const std::string& l) {
                            return l.starts_with("Could not resolve all analytics dependencies");
                          }),
            1);
  EXPECT_NE(std::find(lines.begin(), lines.end(),
                      "Could not resolve all analytics dependencies: UnavailableOther (disk full)"),
            lines.end());
  AnalyticsBootstrap::send("gameplay_pause_pressed");
  EXPECT_EQ(count("gameplay_pause_pressed"), 1);  // events still go out
}

TEST_F(Analytics, AHealthyStorePassesTheCheckSilently) {
  startWithMemoryClass(4);
  seconds(5.0f);
  for (const std::string& line : app->diagnostics.lines)
    EXPECT_EQ(line.find("analytics"), std::string::npos) << line;
}

}  // namespace
}  // namespace rf::test
