/*
 * Loads TOML text into a Config and checks what its typed getters return for dotted keys. A
 * getter's last argument is the fallback, returned when the key is missing or its value does not
 * fit the type asked for. Later loads are merged over earlier ones, while a load that fails leaves
 * the earlier values alone. Load errors come back through an optional string, and mistyped reads
 * show up as log warnings. A LogCapture therefore has to exist before the read or load whose
 * warnings a test counts.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <regex>

#include "engine/config/Config.hpp"
#include "tests/engine/prefs/LogCapture.hpp"
#include "tests/support/TempDir.hpp"

namespace rf {
namespace {

// Searching backwards from position 0 can only match at the start of the line, so a line that
// merely mentions a warning further on is not counted.
std::vector<std::string> warnings(const test::LogCapture& log) {
  std::vector<std::string> out;
  for (auto& line : log.lines()) {
    if (line.rfind("warning", 0) == 0) out.push_back(line);
  }
  return out;
}

// The name stands in for a file path and is what warnings and errors quote. A parse failure is
// reported but does not stop the caller, because a function that returns a value cannot use
// ASSERT.
Config fromText(std::string_view text, const std::string& name = "base.toml") {
  Config c;
  std::string error;
  EXPECT_TRUE(c.loadText(text, name, &error)) << error;
  return c;
}

TEST(Config, DottedKeysWalkNestedTables) {
  const Config c = fromText(R"(
    title = "Roadflick"
    [race]
    maxSpeed = 120.5
    [race.traffic]
    limit = 12
    lanes.left = -5
  )");
  EXPECT_EQ(c.getString("title", ""), "Roadflick");
  EXPECT_EQ(c.getFloat("race.maxSpeed", 0), 120.5f);
  EXPECT_EQ(c.getInt("race.traffic.limit", 0), 12);
  // The dotted key inside the table creates a further table, "lanes", so the path has four parts.
  EXPECT_EQ(c.getInt("race.traffic.lanes.left", 0), -5);
  EXPECT_TRUE(c.has("race.traffic"));
  // The walk reaches the integer 12 and has nothing to descend into, which counts as a missing
  // key.
  EXPECT_FALSE(c.has("race.traffic.limit.more"));
  EXPECT_FALSE(c.has("Race.maxSpeed"));
  EXPECT_EQ(c.getInt("race.missing", 7), 7);
  // An empty part between two dots matches nothing. It is not skipped, or this would be a lookup
  // of race.limit.
  EXPECT_EQ(c.getInt("race..limit", 7), 7);
}

TEST(Config, ALaterLoadOverridesKeyByKeyAndTablesMerge) {
  Config c = fromText(R"(
    [race]
    a = 1
    b = 2
    list = [1, 2, 3]
    [race.sub]
    keep = true
    [ui]
    colour = "red"
    panel = { w = 10 }
  )");
  std::string error;
  ASSERT_TRUE(c.loadText(R"(
    [race]
    b = 3
    c = 4
    list = [9]
    [race.sub]
    added = "x"
    [ui]
    colour = 5
    panel = "flat"
  )",
                         "user.toml", &error))
      << error;
  // Keys the second text leaves out keep their value, at the nested level too. An array is
  // replaced as a whole, so [1, 2, 3] becomes [9] and not a mix. A new value may also change the
  // type: colour goes from string to integer, and panel from table to string, which takes panel.w
  // away.
  EXPECT_EQ(c.getInt("race.a", 0), 1);
  EXPECT_EQ(c.getInt("race.b", 0), 3);
  EXPECT_EQ(c.getInt("race.c", 0), 4);
  EXPECT_EQ(c.getInts("race.list"), std::vector<int>{9});
  EXPECT_TRUE(c.getBool("race.sub.keep", false));
  EXPECT_EQ(c.getString("race.sub.added", ""), "x");
  EXPECT_EQ(c.getInt("ui.colour", 0), 5);
  EXPECT_EQ(c.getString("ui.panel", ""), "flat");
  EXPECT_FALSE(c.has("ui.panel.w"));
}

TEST(Config, AFailedLoadKeepsWhatWasLoadedBefore) {
  Config c = fromText("speed = 5\n[a]\nb = 1\n");
  std::string error;
  // The broken header comes after a valid "speed = 6". If values were stored while parsing, speed
  // would read 6 below instead of 5.
  EXPECT_FALSE(c.loadText("speed = 6\n[a\n", "broken.toml", &error));
  EXPECT_EQ(c.getInt("speed", 0), 5);
  EXPECT_EQ(c.getInt("a.b", 0), 1);
}

TEST(Config, IntegersServeWhereFloatsAreAsked) {
  const Config c = fromText("whole = 3\nnegative = -40\nfloats = [1, 2.5, -3]\n");
  EXPECT_EQ(c.getFloat("whole", 0), 3.0f);
  EXPECT_EQ(c.getFloat("negative", 0), -40.0f);
  EXPECT_EQ(c.getFloats("floats"), (std::vector<float>{1.0f, 2.5f, -3.0f}));
}

// Each mistyped read gives the fallback and one warning that names the key
// and the file, however often it is read.
TEST(Config, AMistypedValueGivesTheFallbackAndOneWarning) {
  // Each value is close to what is asked for but does not fit. 3000000000 is above the largest
  // 32-bit int, 2147483647, and 1e300 is above the largest float, about 3.4e38. One string in
  // "mixed" empties the whole list instead of being left out.
  const Config c = fromText(R"(
    name = "fast"
    half = 0.5
    huge = 3000000000
    flag = 1
    number = 4
    tooBig = 1e300
    table = { x = 1 }
    mixed = [1, "two"]
    scalar = 5
  )",
                            "scene.toml");
  struct Case {
    const char* key;
    std::function<bool()> readsFallback;
  };
  // The fallbacks differ from what a silent conversion would give: 0.5 cut to an int would be 0,
  // not -1, and a flag of 1 would become true, not false.
  const Case cases[] = {
      {"name", [&] { return c.getFloat("name", -1.0f) == -1.0f; }},
      {"half", [&] { return c.getInt("half", -1) == -1; }},
      {"huge", [&] { return c.getInt("huge", -1) == -1; }},
      {"flag", [&] { return c.getBool("flag", false) == false; }},
      {"number", [&] { return c.getString("number", "d") == "d"; }},
      {"tooBig", [&] { return c.getFloat("tooBig", -1.0f) == -1.0f; }},
      {"table", [&] { return c.getInt("table", -1) == -1; }},
      {"mixed", [&] { return c.getInts("mixed").empty(); }},
      {"scalar", [&] { return c.getStrings("scalar").empty(); }},
  };
  for (const auto& k : cases) {
    // A new capture for each case keeps the count below to this key alone.
    test::LogCapture log;
    EXPECT_TRUE(k.readsFallback()) << k.key;
    // The second read must give the fallback again but add no second warning, so a value read
    // every frame cannot flood the log.
    EXPECT_TRUE(k.readsFallback()) << k.key;
    const auto lines = warnings(log);
    ASSERT_EQ(lines.size(), 1u) << k.key << "\n" << log.text();
    EXPECT_NE(lines[0].find(std::string("'") + k.key + "'"), std::string::npos) << lines[0];
    EXPECT_NE(lines[0].find("scene.toml"), std::string::npos) << lines[0];
  }
}

// Leaving a key out is normal use, unlike giving it the wrong type, so all three kinds of lookup
// stay silent.
TEST(Config, AMissingKeyGivesTheFallbackWithoutAWarning) {
  const Config c = fromText("a = 1\n");
  test::LogCapture log;
  EXPECT_EQ(c.getFloat("b", 2.5f), 2.5f);
  EXPECT_TRUE(c.getFloats("b").empty());
  EXPECT_TRUE(c.keysOf("nope").empty());
  EXPECT_TRUE(warnings(log).empty()) << log.text();
}

TEST(Config, ArraysOfEachType) {
  const Config c = fromText(R"(
    ints = [1, -2, 3]
    strings = ["a", "", "ü"]
    empty = []
  )");
  EXPECT_EQ(c.getInts("ints"), (std::vector<int>{1, -2, 3}));
  EXPECT_EQ(c.getStrings("strings"), (std::vector<std::string>{"a", "", "ü"}));
  EXPECT_TRUE(c.getInts("empty").empty());
  EXPECT_TRUE(c.getInts("strings").empty());
}

TEST(Config, KeysOfListsATableInFileOrderAcrossLoads) {
  Config c = fromText(R"(
    top = 1
    [input.keys]
    zeta = "z"
    alpha = "a"
    mid = "m"
    [input.keys.sub]
    x = 1
  )");
  std::string error;
  ASSERT_TRUE(c.loadText("[input.keys]\nbeta = \"b\"\nalpha = \"A\"\n", "user.toml", &error)) << error;
  // An override keeps the key's first position: alpha stays second although user.toml sets it
  // again, and only the new beta goes to the end. The nested table is listed by its own name,
  // without its contents.
  EXPECT_EQ(c.keysOf("input.keys"), (std::vector<std::string>{"zeta", "alpha", "mid", "sub", "beta"}));
  // The table "input" has no header of its own. It exists because [input.keys] implies it.
  EXPECT_EQ(c.keysOf(""), (std::vector<std::string>{"top", "input"}));
  EXPECT_TRUE(c.keysOf("top").empty());
}

TEST(Config, ParseErrorsSayFileLineAndColumn) {
  Config c;
  std::string error;
  EXPECT_FALSE(c.loadText("a = 1\nb = = 2\n", "scene.toml", &error));
  // Only the line is pinned. The column and the wording are left to the parser, so the pattern
  // accepts any digits and any message.
  EXPECT_TRUE(std::regex_match(error, std::regex(R"(scene\.toml:2:\d+: .+)"))) << error;
  // Repeating a key is an error within one text, although a second load may override it.
  EXPECT_FALSE(c.loadText("a = 1\na = 2\n", "dup.toml", &error));
  EXPECT_TRUE(std::regex_match(error, std::regex(R"(dup\.toml:2:\d+: .+)"))) << error;
}

TEST(Config, LoadReadsAFileAndReportsOneItCannotRead) {
  test::TempDir dir;
  const std::string good = dir.file("game.toml"), bad = dir.file("bad.toml");
  // The stream is a temporary, so it is flushed and closed at the end of this statement, before
  // load opens the file.
  std::ofstream(good) << "[race]\nmaxSpeed = 90\n";
  std::ofstream(bad) << "[race]\nmaxSpeed = \n";
  Config c;
  std::string error;
  ASSERT_TRUE(c.load(good, &error)) << error;
  EXPECT_EQ(c.getFloat("race.maxSpeed", 0), 90.0f);
  EXPECT_FALSE(c.load(bad, &error));
  EXPECT_EQ(error.rfind(bad + ":2:", 0), 0u) << error;
  EXPECT_FALSE(c.load(dir.file("absent.toml"), &error));
  EXPECT_NE(error.find(dir.file("absent.toml")), std::string::npos) << error;
  EXPECT_FALSE(c.load(dir.file(""), &error)) << "a directory is not a file";

  test::LogCapture log;
  // With no string to receive the error, the failure goes to the log as a single warning that
  // names the file.
  EXPECT_FALSE(c.load(bad));
  ASSERT_EQ(warnings(log).size(), 1u) << log.text();
  EXPECT_NE(warnings(log)[0].find(bad), std::string::npos);
}

}  // namespace
}  // namespace rf
