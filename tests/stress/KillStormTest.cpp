// Kill storms: the game writes progress every frame and is killed with
// SIGKILL at random moments. After every kill the store must open as it is
// (never moved aside), every key must hold a value that was written, the keys
// of one frame must agree (a frame commits as one), and nothing seen committed
// before the kill may be lost. Two runs racing for one data directory must
// never both run. RF_KILLS sets the number of kills (default 200).
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sqlite3.h>
#include <sys/wait.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "engine/prefs/PrefStore.hpp"
#include "tests/stress/StressRun.hpp"

namespace rf {
namespace {

namespace fs = std::filesystem;
using test::StressRun;

int kills() {
  const char* n = std::getenv("RF_KILLS");
  return n && std::atoi(n) > 0 ? std::atoi(n) : 200;
}

// Frame i of run `run` writes value run * 1000000 + i into every key, so a
// later value is always larger and the keys of one frame are equal.
std::string writerScript(int run, int frames) {
  std::string s;
  for (int i = 1; i <= frames; ++i) {
    const std::string v = std::to_string(run * 1000000 + i);
    s += "pref int coins " + v + "\npref int bestscore " + v + "\npref int levelstime " + v +
         "\npref string playername P" + v + "\npref int avatar " + v + "\nframes 1\n";
  }
  return s;
}

pid_t spawnGame(const StressRun& box, const std::string& script, const std::string& err) {
  std::vector<std::string> argv = {RF_ROADFLICK_BINARY, "--headless", "--data-dir",
                                   box.data(),          "--script",   script};
  std::vector<std::string> env = box.env();
  std::vector<char*> a, e;
  for (auto& s : argv) a.push_back(s.data());
  for (auto& s : env) e.push_back(s.data());
  a.push_back(nullptr);
  e.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  pid_t pid = -1;
  posix_spawn(&pid, a[0], &actions, nullptr, a.data(), e.data());
  posix_spawn_file_actions_destroy(&actions);
  return pid;
}

// What a reader sees committed right now, without disturbing the writer.
int64_t peekCoins(const std::string& path) {
  sqlite3* db = nullptr;
  int64_t coins = 0;
  if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
    sqlite3_busy_timeout(db, 200);
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT value FROM prefs WHERE key='coins'", -1, &st, nullptr) == SQLITE_OK &&
        sqlite3_step(st) == SQLITE_ROW)
      coins = sqlite3_column_int64(st, 0);
    sqlite3_finalize(st);
  }
  sqlite3_close(db);
  return coins;
}

// The store after a kill, opened by the game's own code.
::testing::AssertionResult storeIsWhole(const StressRun& box, int64_t seenBefore, int64_t* now) {
  const std::string path = box.file("data/prefs.sqlite3");
  auto store = openPrefStore(path);
  if (fs::exists(path + ".damaged-1")) return ::testing::AssertionFailure() << "the store was moved aside";
  const int64_t coins = store->getInt("coins");
  *now = coins;
  if (coins < seenBefore)
    return ::testing::AssertionFailure() << "committed " << seenBefore << " lost: " << coins;
  if (coins == 0) return ::testing::AssertionSuccess();  // killed before the first commit of all
  const bool oneFrame = store->getInt("bestscore") == coins && store->getInt("levelstime") == coins &&
                        store->getInt("avatar") == coins &&
                        store->getString("playername") == "P" + std::to_string(coins);
  if (!oneFrame) return ::testing::AssertionFailure() << "the keys of one frame disagree at coins " << coins;
  if (coins % 1000000 == 0) return ::testing::AssertionFailure() << "a value never written: " << coins;
  return ::testing::AssertionSuccess();
}

TEST(KillStorm, CommittedProgressSurvivesEveryKill) {
  StressRun box;
  std::mt19937 random(20261224);
  std::uniform_int_distribution<int> delayMs(5, 300);
  int64_t last = 0;
  const int total = kills();
  int killed = 0;
  for (int run = 1; run <= total; ++run) {
    // Long enough (under the 4 MB script cap) that the kill nearly always lands
    // while the run is still writing, on a fast machine too.
    const std::string script = box.write("w.rfs", writerScript(run, 20000));
    const pid_t pid = spawnGame(box, script, box.file("err.txt"));
    ASSERT_GT(pid, 0);
    std::this_thread::sleep_for(std::chrono::milliseconds(delayMs(random)));
    const int64_t seen = peekCoins(box.file("data/prefs.sqlite3"));
    kill(pid, SIGKILL);
    int status = 0;
    waitpid(pid, &status, 0);
    killed += WIFSIGNALED(status);
    int64_t now = 0;
    ASSERT_TRUE(storeIsWhole(box, std::max(seen, last), &now)) << "after kill " << run << "\n"
                                                               << test::readFile(box.path("err.txt"));
    last = now;
  }
  std::printf("kill storm: %d kills, %d of them mid-run; the store held every time (last value %lld)\n",
              total, killed, static_cast<long long>(last));
  EXPECT_GT(killed, total / 2) << "most runs must be killed while they write";
}

// Two runs started together on one data directory: one plays, the other says
// so and exits 2; killing the one that plays never costs a committed value.
TEST(KillStorm, TwoRunsRaceForTheLock) {
  StressRun box;
  std::mt19937 random(7);
  std::uniform_int_distribution<int> delayMs(50, 300);
  int64_t last = 0;
  const int rounds = std::max(10, kills() / 10);
  for (int round = 1; round <= rounds; ++round) {
    // The run that plays must still be playing when the refused one is looked
    // for: a headless run writes its 8000 frames in well under the wait.
    const std::string idle = "wait 100000\n";
    const std::string a = box.write("a.rfs", writerScript(2 * round, 8000) + idle);
    const std::string b = box.write("b.rfs", writerScript(2 * round + 1, 8000) + idle);
    const pid_t first = spawnGame(box, a, box.file("a.txt"));
    const pid_t second = spawnGame(box, b, box.file("b.txt"));
    std::this_thread::sleep_for(std::chrono::milliseconds(delayMs(random)));
    int refused = 0, statusA = 0, statusB = 0;
    // The refused run ends by itself at once; wait for it a little.
    for (int i = 0; i < 100 && refused == 0; ++i) {
      if (waitpid(first, &statusA, WNOHANG) == first)
        refused = 1;
      else if (waitpid(second, &statusB, WNOHANG) == second)
        refused = 2;
      else
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    ASSERT_NE(refused, 0) << "round " << round << ": both runs kept running";
    const int status = refused == 1 ? statusA : statusB;
    const std::string err = test::readFile(box.path(refused == 1 ? "a.txt" : "b.txt"));
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 2)
        << "round " << round << ", status " << status << ": " << err;
    EXPECT_NE(err.find("Roadflick is already running with this data directory"), std::string::npos) << err;
    const int64_t seen = peekCoins(box.file("data/prefs.sqlite3"));
    const pid_t playing = refused == 1 ? second : first;
    kill(playing, SIGKILL);
    waitpid(playing, nullptr, 0);
    int64_t now = 0;
    ASSERT_TRUE(storeIsWhole(box, std::max(seen, last), &now)) << "round " << round;
    last = std::max(last, now);
  }
  std::printf("lock race: %d rounds, one run refused every time\n", rounds);
}

}  // namespace
}  // namespace rf
