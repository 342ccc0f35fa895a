// Every race is recorded; a recording played headless ends in the same state
// dump, byte for byte, as the run that recorded it. Files that cannot be
// played are refused with their reason and never crash the game.
#include <algorithm>

#include "GameRun.hpp"
#include "engine/prefs/RecordStore.hpp"

namespace rf::test {
namespace {

// Lists every file name in the folder, not just replays, which lets a test see the player's own
// files too. A missing folder gives an empty list through the error code and does not throw; tests
// that expect no recording rely on that. The names are sorted because a directory is read in no
// fixed order.
std::vector<std::string> replaysIn(const GameRun& game, const std::string& data = "data") {
  std::vector<std::string> names;
  std::error_code ec;
  for (const auto& e : fs::directory_iterator(game.path(data) / "replays", ec))
    names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

class ReplayOfEachModeAndRoad : public ::testing::TestWithParam<const char*> {};

TEST_P(ReplayOfEachModeAndRoad, PlaysBackToAByteIdenticalDump) {
  GameRun game;
  ASSERT_EQ(game.run({"--autopilot", "--race", GetParam(), "--seed", "21", "--dump", game.file("race.json")}),
            0)
      << game.err;
  const std::vector<std::string> kept = replaysIn(game);
  // Stops the test here if the count is wrong, since the next line takes the first name.
  ASSERT_EQ(kept.size(), 1u);
  const std::string replay = (game.path("data") / "replays" / kept[0]).string();
  EXPECT_LT(fs::file_size(replay), 8192u);
  // Another data directory: the replay needs nothing but its file.
  ASSERT_EQ(game.run({"--replay", replay, "--dump", game.file("replayed.json")}, "other"), 0) << game.err;
  const std::string original = readFile(game.path("race.json"));
  // Two unreadable or empty dumps would compare equal, so the recorded one must have content
  // before the comparison means anything.
  EXPECT_FALSE(original.empty());
  // Comparing inside EXPECT_TRUE keeps a failure to one short message; EXPECT_EQ would print both
  // dumps in full.
  EXPECT_TRUE(original == readFile(game.path("replayed.json"))) << "the replayed race went another way";
  EXPECT_TRUE(replaysIn(game, "other").empty());  // watching is not a race of its own
}

// Three modes on three roads give nine races, each a test of its own. The level and the last
// number vary as well, so the recordings do not all start from the same choice.
INSTANTIATE_TEST_SUITE_P(Races, ReplayOfEachModeAndRoad,
                         ::testing::Values("time:desert:2:0", "time:snow:5:1", "time:city:8:2",
                                           "fuel:desert:3:3", "fuel:snow:6:4", "fuel:city:9:5",
                                           "free:desert:0:0", "free:snow:0:1", "free:city:4:2"));

TEST(Replay, AFileThatCannotBePlayedIsRefusedWithItsReason) {
  GameRun game;
  ASSERT_EQ(game.run({"--autopilot", "--race", "time:desert:1:0"}), 0) << game.err;
  // The broken files are made from a real recording, so each of them differs from a playable one
  // in a known way. `at(0)` throws if the race left no replay.
  const std::string good = readFile(game.path("data") / "replays" / replaysIn(game).at(0));
  std::string otherRules = good;
  // Only this byte differs from the good file, so nothing else can be the cause of the refusal.
  otherRules[12] = static_cast<char>(otherRules[12] + 1);  // the replay version follows magic and format
  const struct {
    const char* name;
    std::string bytes;
    const char* reason;
  } cases[] = {
      {"changed.rfreplay", otherRules, "this build plays replay version"},
      {"cut.rfreplay", good.substr(0, good.size() / 2), "cut short"},
      {"garbage.rfreplay", std::string(300, '\x7f'), "not a replay file"},
      {"empty.rfreplay", "", "not a replay file"},
  };
  for (const auto& c : cases) {
    game.write(c.name, c.bytes);
    // Exit code 2 is the refusal. The two checks below look for parts of the message, so its
    // wording may change around the reason and the file name.
    EXPECT_EQ(game.run({"--replay", game.file(c.name), "--dump", game.file("x.json")}), 2) << c.name;
    EXPECT_NE(game.err.find(c.reason), std::string::npos) << c.name << ": " << game.err;
    EXPECT_NE(game.err.find(c.name), std::string::npos) << "the message names the file: " << game.err;
  }
  // This file is never written, so it fails on reading, before there is any content to judge.
  EXPECT_EQ(game.run({"--replay", game.file("missing.rfreplay")}), 2);
  EXPECT_NE(game.err.find("cannot read"), std::string::npos) << game.err;
}

TEST(Replay, TheNewestTwentyAreKept) {
  GameRun game;
  fs::create_directories(game.path("data") / "replays");
  // The folder starts exactly at the limit, so one more race must push out exactly one file. The
  // six-digit padding makes the names sort in the order of their numbers.
  for (int i = 1; i <= 20; ++i) {
    char name[64];
    std::snprintf(name, sizeof name, "data/replays/%06d-time-desert-1.rfreplay", i);
    // These bytes are no real replay, so the trimming has to work without reading what is inside.
    game.write(name, "old");
  }
  game.write("data/replays/notes.txt", "the player's own file");
  ASSERT_EQ(game.run({"--autopilot", "--race", "fuel:snow:2:0"}), 0) << game.err;
  const std::vector<std::string> kept = replaysIn(game);
  // 20 old replays plus 1 new one, less the oldest, leave 20; the text file makes 21. It must
  // neither count towards the limit nor be deleted.
  EXPECT_EQ(kept.size(), 21u);  // twenty replays and the note
  EXPECT_EQ(std::count(kept.begin(), kept.end(), "000001-time-desert-1.rfreplay"), 0);
  // The new number continues from the highest one present: 20 is followed by 21.
  EXPECT_EQ(std::count(kept.begin(), kept.end(), "000021-fuel-snow-2.rfreplay"), 1);
  EXPECT_EQ(std::count(kept.begin(), kept.end(), "notes.txt"), 1);
}

TEST(Replay, RecordingCanBeTurnedOff) {
  GameRun game;
  fs::create_directories(game.path("config") / "roadflick");
  game.write("config/roadflick/roadflick.toml", "[replay]\nrecord = false\n");
  ASSERT_EQ(game.run({"--autopilot", "--race", "time:desert:1:0"}), 0) << game.err;
  // Holds whether the folder is empty or was never made, as the helper returns no names in both
  // cases.
  EXPECT_TRUE(replaysIn(game).empty());
}

TEST(Records, ARaceSetsRecordsThatTheNextRunStillHas) {
  GameRun game;
  ASSERT_EQ(game.run({"--autopilot", "--race", "time:desert:1:0"}), 0) << game.err;
  ASSERT_EQ(game.run({"--autopilot", "--race", "fuel:city:2:0"}), 0) << game.err;
  // Both runs have ended by now, so what the store returns was read from the file and not from a
  // running game's memory.
  const auto records = openRecordStore(game.file("data/prefs.sqlite3"));
  std::vector<std::string> keys;
  for (const Record& r : records->all()) {
    keys.push_back(r.key);
    EXPECT_GT(r.value, 0) << r.key;
    EXPECT_EQ(r.date, "2026-01-01") << r.key;  // the headless clock
    // Each record names the recording of the race that set it, and that file must still be there
    // after the second run.
    EXPECT_TRUE(fs::exists(game.path("data") / "replays" / r.replay)) << r.key << ": " << r.replay;
  }
  const std::vector<std::string> expected = {"fuel/2/coins", "fuel/2/left", "fuel/2/nearmiss",
                                             "time/1/coins", "time/1/left", "time/1/nearmiss"};
  // The vectors are compared in order and in length, so the store must return its keys sorted and
  // hold no seventh one.
  EXPECT_EQ(keys, expected);
}

}  // namespace
}  // namespace rf::test
