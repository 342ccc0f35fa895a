// A seed replays a race exactly: the same seed, script and flags give the same
// bytes; another seed gives another race.
#include <cstdint>
#include <cstdio>

#include "GameRun.hpp"

namespace rf::test {
namespace {

// A minute of autopilot racing with a mid-race dump, analytics on and the device clock set.
const char* const kMinuteOfRacing =
    "pref int RAMValue 4\n"
    "pref int coins 250\n"
    "clock 2026-07-08T09:10:11\n"
    "wait 30\n"
    "dump mid.json\n"
    "wait 30\n";

struct Race {
  std::string mid, end;
  Json endJson;
};

Race race(const std::string& seed) {
  GameRun game;
  game.script(kMinuteOfRacing, {"--seed", seed, "--race", "time:snow:4:2", "--autopilot", "--dump",
                                game.path("end.json").string()});
  return {readFile(game.path("mid.json")), readFile(game.path("end.json")), game.dump("end.json")};
}

TEST(Determinism, TheSameSeedScriptAndFlagsGiveByteIdenticalDumps) {
  const Race first = race("11");
  const Race second = race("11");
  ASSERT_FALSE(first.end.empty());
  EXPECT_EQ(first.mid, second.mid);
  EXPECT_EQ(first.end, second.end);
  // The race really ran: a minute of driving, traffic about and the selection reported.
  EXPECT_GT(at(first.endJson, "/player/position/2").get<float>(), 1000.0f);
  EXPECT_FALSE(at(first.endJson, "/traffic").empty());
  EXPECT_EQ(count(at(first.endJson, "/events"), "time_snow_selected"), 1);
}

TEST(Determinism, AnotherSeedGivesAnotherRace) {
  const Json a = race("11").endJson;
  const Json b = race("12").endJson;
  EXPECT_NE(at(a, "/traffic"), at(b, "/traffic"));
  EXPECT_NE(at(a, "/player"), at(b, "/player"));
}

// 64-bit FNV-1a: small, stable and the same on every machine.
uint64_t fnv1a(const std::string& bytes) {
  uint64_t h = 14695981039346656037ull;
  for (unsigned char c : bytes) {
    h ^= c;
    h *= 1099511628211ull;
  }
  return h;
}

std::string hex(uint64_t v) {
  char buf[19];
  std::snprintf(buf, sizeof buf, "0x%016llx", static_cast<unsigned long long>(v));
  return buf;
}

// The simulation's fingerprint: a fixed seeded autopilot race hashed over the
// player, the traffic and the driving controller. This value is meant to change
// only when the simulation is changed on purpose (driving, traffic, road,
// pickups, the random draws, their scene values in config/roadflick.toml). Then
// check that the change is the one intended and replace kStoredHash with the
// value this test prints when it fails. Any other failure is a determinism bug.
constexpr uint64_t kStoredHash = 0x7946ec0b08a95fea;

TEST(Determinism, AFixedSeededRaceMatchesTheStoredHash) {
  GameRun game;
  game.run({"--seed", "2024", "--race", "time:desert:3:0", "--autopilot", "--seconds", "30", "--dump",
            game.path("race.json").string()});
  ASSERT_EQ(game.code, 0) << game.err;
  const Json d = game.dump("race.json");
  // Parsed and written again with sorted keys and shortest numbers, so only the values count.
  const Json state = {{"player", at(d, "/player")},
                      {"traffic", at(d, "/traffic")},
                      {"PlayerMove", at(d, "/objects/PlayerMove")}};
  const uint64_t hash = fnv1a(state.dump());
  EXPECT_EQ(hex(hash), hex(kStoredHash))
      << "the simulation's fingerprint changed; if on purpose, store " << hex(hash) << " in kStoredHash";
}

}  // namespace
}  // namespace rf::test
