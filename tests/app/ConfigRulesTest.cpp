// The shipped configuration against the game's rules, and a player's file
// laid over it: every value that is refused is named once with its file and
// line, and the shipped value stays.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/ConfigRulesShipped.hpp"
#include "app/Paths.hpp"
#include "engine/config/Config.hpp"
#include "tests/engine/prefs/LogCapture.hpp"

namespace rf {
namespace {

// Keeps the captured lines that start with "warning", so messages of other levels do not upset the
// counts below.
std::vector<std::string> warnings(const test::LogCapture& log) {
  std::vector<std::string> out;
  for (auto& line : log.lines())
    if (line.rfind("warning", 0) == 0) out.push_back(line);
  return out;
}

// The rules are set before the load, because loading is when values are checked against them. A
// failed load is recorded but does not stop the caller, which still gets the object back.
Config shipped() {
  Config c;
  c.setRules(gameConfigRules());
  std::string error;
  EXPECT_TRUE(c.load(shippedConfigPath(), &error)) << error;
  return c;
}

TEST(ShippedConfig, FitsEveryRuleWithoutAWarning) {
  // The capture has to exist before shipped() runs, since the warnings would come from the load
  // inside it.
  test::LogCapture log;
  const Config c = shipped();
  EXPECT_TRUE(warnings(log).empty()) << log.text();
  // One entry for each of the 30 levels; a list of another length would be refused.
  EXPECT_EQ(c.getFloats("race.LevelTime").size(), 30u);
  EXPECT_EQ(c.getFloats("race.fuelvalues").size(), 30u);
}

// One player's file and what must follow from it. A null user stands for the one text that is put
// together in the loop, and holds looks at the configuration after both files are loaded.
struct Overlay {
  const char* user;     // the player's file
  const char* warning;  // expected in the one warning; "" for none
  std::function<bool(const Config&)> holds;
};

TEST(ShippedConfig, APlayersFileIsCheckedValueByValue) {
  // The first 29 entries of a LevelTime list, 15 and then 14, left open at the end. The loop adds
  // inf as the thirtieth, so the length is right and only that entry is wrong; the warning counts
  // entries from 1 and says 30.
  const std::string thirty =
      "[105, 115, 125, 130, 140, 150, 160, 165, 175, 185, 190, 200, 205, 210, 220,"
      " 160, 170, 175, 185, 190, 195, 200, 210, 215, 220, 225, 230, 235, 240, ";
  // A refused value costs only itself: the predicates find the shipped value still in place. One
  // bad entry refuses its whole list, whose last value is then the shipped 245. An unknown section
  // is reported once at its own line, not again for the key inside it. The first two rows show
  // that an empty file and a fitting value bring no warning.
  const Overlay cases[] = {
      {"", "", [](const Config& c) { return c.getFloat("race.maxSpeed", 0) == 60.0f; }},
      {"[race]\nmaxSpeed = 80\n", "",
       [](const Config& c) { return c.getFloat("race.maxSpeed", 0) == 80.0f; }},
      {"[race]\nmaxSpeed = -5\n",
       "user.toml:2: 'race.maxSpeed' is -5, outside 1 to 150; keeping the shipped value",
       [](const Config& c) { return c.getFloat("race.maxSpeed", 0) == 60.0f; }},
      {"[race]\nmaxSpeed = 1e30\n", "user.toml:2: 'race.maxSpeed'",
       [](const Config& c) { return c.getFloat("race.maxSpeed", 0) == 60.0f; }},
      {"[race]\nchangeLaneTime = nan\n", "user.toml:2: 'race.changeLaneTime' is nan, not a finite number",
       [](const Config& c) { return c.getFloat("race.changeLaneTime", 0) == 1.25f; }},
      {"race = 5\n", "user.toml:1: 'race' is not a table",
       [](const Config& c) { return c.getFloats("race.LevelTime").size() == 30; }},
      {"[race]\nLevelTime = [1.0]\n", "user.toml:2: 'race.LevelTime' has 1 entries instead of 30",
       [](const Config& c) { return c.getFloats("race.LevelTime").size() == 30; }},
      {nullptr, "'race.LevelTime' entry 30 is inf, not a finite number",
       [](const Config& c) { return c.getFloats("race.LevelTime").back() == 245.0f; }},
      {"[road]\nstartRoadOffset = nan\n", "user.toml:2: 'road.startRoadOffset' is nan",
       [](const Config& c) { return c.getFloat("road.startRoadOffset", 0) == -128.0f; }},
      {"[traffic]\nmaxActiveCars = 2147483647\n", "'traffic.maxActiveCars' is 2147483647, outside 0 to 64",
       [](const Config& c) { return c.getInt("traffic.maxActiveCars", 0) == 14; }},
      {"[traffic]\nmaxActiveCars = 3.5\n", "'traffic.maxActiveCars' is not a whole number",
       [](const Config& c) { return c.getInt("traffic.maxActiveCars", 0) == 14; }},
      {"[race]\nmaxSped = 70\n", "user.toml:2: unknown key 'race.maxSped'; ignored",
       [](const Config& c) { return !c.has("race.maxSped"); }},
      {"[raec]\nmaxSpeed = 70\n", "user.toml:1: unknown section 'raec'; ignored",
       [](const Config& c) { return !c.has("raec"); }},
      {"[input.keys]\nJumpButton = [\"J\"]\n", "user.toml:2: unknown key 'input.keys.JumpButton'",
       [](const Config& c) { return c.keysOf("input.keys").size() == 6; }},
      {"[autopilot]\nonComplete = \"dance\"\n",
       "'autopilot.onComplete' is not one of next, restart, home, stop",
       [](const Config& c) { return c.getString("autopilot.onComplete", "") == "stop"; }},
      {"[links]\nstorePage = \"file:///etc/passwd\"\n", "'links.storePage' is not an http or https address",
       [](const Config& c) { return c.getString("links.storePage", "").rfind("https://", 0) == 0; }},
      {"[app]\nheadlessFrameRate = 0\n", "'app.headlessFrameRate' is 0, outside 1 to 1000",
       [](const Config& c) { return c.getInt("app.headlessFrameRate", 0) == 60; }},
  };
  for (const Overlay& o : cases) {
    const std::string user = o.user ? o.user : "[race]\nLevelTime = " + thirty + "inf]\n";
    // The shipped file is loaded before the capture begins, so only warnings about the player's
    // file are counted. Each case starts from a fresh copy and cannot see what an earlier one
    // changed.
    Config c = shipped();
    test::LogCapture log;
    std::string error;
    // Loading succeeds even when values are refused: that is a warning, and the error text is for
    // a load that fails.
    ASSERT_TRUE(c.loadText(user, "user.toml", &error)) << error;
    const auto lines = warnings(log);
    if (*o.warning == '\0') {
      EXPECT_TRUE(lines.empty()) << user << "\n" << log.text();
    } else {
      // Exactly one warning is wanted, and the line below indexes it, so a wrong count must stop
      // the test.
      ASSERT_EQ(lines.size(), 1u) << user << "\n" << log.text();
      EXPECT_NE(lines[0].find(o.warning), std::string::npos) << lines[0];
    }
    EXPECT_TRUE(o.holds(c)) << user;
  }
}

// The rules hold for the shipped file too: a bad shipped value falls back to
// the value built into the code and says so.
TEST(ShippedConfig, ABadValueInTheFirstFileSaysTheBuiltInValueIsUsed) {
  // No shipped file is loaded first, so there is no earlier value to keep. The refused key is left
  // out altogether.
  Config c;
  c.setRules(gameConfigRules());
  test::LogCapture log;
  ASSERT_TRUE(c.loadText("[race]\nmaxSpeed = 0\n", "shipped.toml"));
  const auto lines = warnings(log);
  ASSERT_EQ(lines.size(), 1u) << log.text();
  EXPECT_NE(lines[0].find("using the built-in value"), std::string::npos) << lines[0];
  // The key must be absent rather than hold 0, because a stored 0 would be returned in place of
  // the caller's fallback.
  EXPECT_FALSE(c.has("race.maxSpeed"));
}

}  // namespace
}  // namespace rf
