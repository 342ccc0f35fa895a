// Autopilot races keep their events in the data directory; --analytics reads them back.
#include "GameRun.hpp"

namespace rf::test {
namespace {

// The races share one GameRun and so one data directory, where their events add up. The two desert
// races differ in level only, which the event name leaves out, so they count as 2 under one name.
TEST(AnalyticsRun, RacesLeaveTheirEventsForTheReport) {
  GameRun game;
  game.script("pref int RAMValue 4\n");  // a capable machine, as the splash would store it
  for (const char* race : {"time:desert:1:0", "fuel:snow:2:1", "time:desert:2:0"})
    ASSERT_EQ(game.run({"--autopilot", "--race", race, "--seconds", "20"}), 0) << game.err;

  ASSERT_EQ(game.run({"--analytics", "--analytics-format", "json"}), 0) << game.err;
  const Json report = Json::parse(game.out);
  // The script run that stored the preference is not among the three sessions.
  EXPECT_EQ(report["sessions"], 3);
  EXPECT_EQ(report["events"], (Json{{"fuel_snow_selected", 1}, {"time_desert_selected", 2}}));
  ASSERT_EQ(report["days"].size(), 1u);

  ASSERT_EQ(game.run({"--analytics"}), 0) << game.err;
  EXPECT_NE(game.out.find("time_desert_selected  2"), std::string::npos) << game.out;
  ASSERT_EQ(game.run({"--analytics-format", "csv"}), 0) << game.err;
  EXPECT_EQ(game.out.substr(0, game.out.find('\n')), "day,event,count");
}

TEST(AnalyticsRun, MemoryClassOneKeepsNothing) {
  GameRun game;
  game.script("pref int RAMValue 1\n");
  ASSERT_EQ(game.run({"--autopilot", "--race", "time:desert:1:0", "--seconds", "20"}), 0) << game.err;
  ASSERT_EQ(game.run({"--analytics-format", "csv"}), 0) << game.err;
  // A store without events still reports successfully: the header line and nothing after it.
  EXPECT_EQ(game.out, "day,event,count\n");
}

TEST(AnalyticsRun, NoStoreYetIsOneLineAndExitOne) {
  GameRun game;
  // No earlier run has used this data directory.
  EXPECT_EQ(game.run({"--analytics"}, "fresh"), 1);
  EXPECT_NE(game.err.find("no analytics store"), std::string::npos) << game.err;
  // The first line break is also the last character, so the message is exactly one line.
  EXPECT_EQ(game.err.find('\n'), game.err.size() - 1) << game.err;
}

}  // namespace
}  // namespace rf::test
