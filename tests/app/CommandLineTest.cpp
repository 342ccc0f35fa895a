// Reading the command line: the race selection, every flag, and the errors
// that name the flag and the bad value.
#include <gtest/gtest.h>

#include <vector>

#include "app/CommandLine.hpp"
#include "app/Paths.hpp"

namespace rf {
namespace {

// Puts the program name in front, as argv[0], so the tests list only the flags. The vector is
// taken by value because it is changed, and argc is read after the insertion so that it counts the
// name.
CommandLine parse(std::vector<const char*> args) {
  args.insert(args.begin(), "roadflick");
  return parseCommandLine(static_cast<int>(args.size()), args.data());
}

// Each part may be a word or its number, and the two forms can be mixed within one selection.
TEST(RaceFlag, AcceptsWordsAndNumbers) {
  struct Case {
    const char* text;
    RaceChoice race;
  };
  // For example 1:city:30:4 gives mode 1, environment 2, level 30 and car 4. The rows also touch
  // the limits: level 30, car 5, and level 0, which only free mode accepts.
  const Case cases[] = {
      {"time:desert:3:0", {0, 0, 3, 0}}, {"fuel:snow:12:2", {1, 1, 12, 2}}, {"free:city:0:5", {2, 2, 0, 5}},
      {"0:0:3:0", {0, 0, 3, 0}},         {"1:city:30:4", {1, 2, 30, 4}},    {"free:1:30:0", {2, 1, 30, 0}},
  };
  for (const Case& c : cases) {
    std::string reason;
    const auto race = parseRace(c.text, reason);
    // The result is dereferenced below, so a refused text must stop the test here and show its
    // reason.
    ASSERT_TRUE(race) << c.text << ": " << reason;
    EXPECT_EQ(race->mode, c.race.mode) << c.text;
    EXPECT_EQ(race->env, c.race.env) << c.text;
    EXPECT_EQ(race->level, c.race.level) << c.text;
    EXPECT_EQ(race->car, c.race.car) << c.text;
  }
}

// A refusal returns nothing and fills the reason with the offending part alone. Only when the
// number of parts is wrong does it quote the whole text.
TEST(RaceFlag, NamesTheBadPart) {
  struct Case {
    const char* text;
    const char* reason;
  };
  // Words are case-sensitive, so 'Time' is refused. The trailing colon in time:desert:3: makes a
  // fourth, empty part and so a car error, while time:desert:3 has three parts and fails on its
  // shape. Level 0 is refused for time mode but -1 is refused even for free mode.
  const Case cases[] = {
      {"time:moon:3:0", "'moon' is not an environment (desert, snow, city or 0 to 2)"},
      {"time:3:3:0", "'3' is not an environment (desert, snow, city or 0 to 2)"},
      {"walk:desert:3:0", "'walk' is not a mode (time, fuel, free or 0 to 2)"},
      {"Time:desert:3:0", "'Time' is not a mode (time, fuel, free or 0 to 2)"},
      {"time:desert:0:0", "'0' is not a level (1 to 30; free mode also 0)"},
      {"fuel:desert:31:0", "'31' is not a level (1 to 30; free mode also 0)"},
      {"free:desert:-1:0", "'-1' is not a level (1 to 30; free mode also 0)"},
      {"time:desert:three:0", "'three' is not a level (1 to 30; free mode also 0)"},
      {"time:desert:3:6", "'6' is not a car (0 to 5)"},
      {"time:desert:3:", "'' is not a car (0 to 5)"},
      {"time:desert:3", "'time:desert:3' is not MODE:ENV:LEVEL:CAR (for example time:desert:3:0)"},
      {"time:desert:3:0:1", "'time:desert:3:0:1' is not MODE:ENV:LEVEL:CAR (for example time:desert:3:0)"},
  };
  for (const Case& c : cases) {
    std::string reason;
    EXPECT_FALSE(parseRace(c.text, reason)) << c.text;
    EXPECT_EQ(reason, c.reason) << c.text;
  }
}

// The parser puts the program name and the flag before the reason and a newline after it. For
// --race the reason is the very text that parseRace gives.
TEST(CommandLine, BadValuesExitTwoNamingTheFlagAndValue) {
  struct Case {
    std::vector<const char*> args;
    const char* err;
  };
  // A value may start with a dash: -1 is read as the value of --seed and then refused, not taken
  // for another flag. The text inf is refused although it names a floating-point value, and a size
  // needs both numbers, each above zero.
  const Case cases[] = {
      {{"--seed", "abc"}, "roadflick: --seed: 'abc' is not a whole number of 0 or more\n"},
      {{"--seed", "-1"}, "roadflick: --seed: '-1' is not a whole number of 0 or more\n"},
      {{"--seconds", "-2"}, "roadflick: --seconds: '-2' is not a number of seconds\n"},
      {{"--seconds", "inf"}, "roadflick: --seconds: 'inf' is not a number of seconds\n"},
      {{"--race", "time:moon:3:0"},
       "roadflick: --race: 'moon' is not an environment (desert, snow, city or 0 to 2)\n"},
      {{"--size", "12"}, "roadflick: --size: '12' is not WIDTHxHEIGHT (for example 1280x720)\n"},
      {{"--size", "0x720"}, "roadflick: --size: '0x720' is not WIDTHxHEIGHT (for example 1280x720)\n"},
      {{"--size", "1280x"}, "roadflick: --size: '1280x' is not WIDTHxHEIGHT (for example 1280x720)\n"},
      {{"--bench-frames", "many"}, "roadflick: --bench-frames: 'many' is not a number of frames\n"},
      {{"--analytics-format", "xml"}, "roadflick: --analytics-format: 'xml' is not csv, json or text\n"},
  };
  for (const Case& c : cases) {
    const CommandLine line = parse(c.args);
    EXPECT_FALSE(line.options) << c.err;
    EXPECT_EQ(line.exitCode, 2) << c.err;
    EXPECT_EQ(line.err, c.err);
  }
}

TEST(CommandLine, UnknownOrClashingFlagsExitTwoWithOneLine) {
  // In turn: a flag nobody knows, a word that is no flag, a flag whose value is missing, and two
  // flags that exclude each other. The clash has to name at least the first of the pair, since
  // args[0] is what is searched for.
  for (const auto& args : std::vector<std::vector<const char*>>{
           {"--frobnicate"}, {"stray"}, {"--seed"}, {"--windowed", "--fullscreen"}}) {
    const CommandLine line = parse(args);
    EXPECT_FALSE(line.options) << args[0];
    EXPECT_EQ(line.exitCode, 2) << args[0];
    // A search from the end that may only match at position 0 is a test for the prefix.
    EXPECT_EQ(line.err.rfind("roadflick: ", 0), 0u) << line.err;
    EXPECT_NE(line.err.find(args[0]), std::string::npos) << line.err;
    // The first newline is also the last character, so the message is a single line.
    EXPECT_EQ(line.err.find('\n'), line.err.size() - 1) << line.err;
  }
}

// Seconds and race stay unset rather than zero, so a caller can tell a flag that was not given
// from one given as 0. An empty data directory likewise means that none was chosen.
TEST(CommandLine, DefaultsWithoutFlags) {
  const CommandLine line = parse({});
  ASSERT_TRUE(line.options);
  const Options& o = *line.options;
  EXPECT_FALSE(o.headless);
  EXPECT_EQ(o.seed, 1u);
  EXPECT_TRUE(o.dataDir.empty());
  EXPECT_FALSE(o.seconds);
  EXPECT_FALSE(o.race);
  EXPECT_TRUE(o.desktop.vsync);
  EXPECT_FALSE(o.desktop.fullscreen);
  EXPECT_EQ(o.desktop.width, 1280);
  EXPECT_EQ(o.desktop.height, 720);
}

TEST(CommandLine, EveryFlagReachesItsOption) {
  // The seed is 2^64 - 1, the largest 64-bit unsigned value, which would be lost if it passed
  // through a signed integer or a double on its way. The other values differ from their defaults,
  // so an option that is not filled in shows up.
  const CommandLine line = parse({"--headless", "--seed",         "18446744073709551615",
                                  "--data-dir", "/tmp/rf",        "--seconds",
                                  "600",        "--scene",        "MainMenu",
                                  "--race",     "fuel:snow:12:2", "--autopilot",
                                  "--dump",     "out.json",       "--fullscreen",
                                  "--size",     "800x600",        "--screenshot",
                                  "s.png",      "--bench-frames", "300",
                                  "--no-vsync"});
  ASSERT_TRUE(line.options) << line.err;
  const Options& o = *line.options;
  EXPECT_TRUE(o.headless);
  EXPECT_EQ(o.seed, 18446744073709551615u);
  EXPECT_EQ(o.dataDir, "/tmp/rf");
  EXPECT_EQ(o.seconds, 600.0);
  EXPECT_EQ(o.scene, "MainMenu");
  ASSERT_TRUE(o.race);
  EXPECT_EQ(o.race->level, 12);
  EXPECT_TRUE(o.autopilot);
  EXPECT_EQ(o.dump, "out.json");
  EXPECT_TRUE(o.desktop.fullscreen);
  EXPECT_EQ(o.desktop.width, 800);
  EXPECT_EQ(o.desktop.height, 600);
  EXPECT_EQ(o.desktop.screenshotPath, "s.png");
  EXPECT_EQ(o.desktop.benchFrames, 300);
  EXPECT_FALSE(o.desktop.vsync);
  // One --seconds and one --autopilot fill two places, the general options and the desktop
  // options. Both copies must agree, since a windowed run is given the desktop ones.
  EXPECT_EQ(o.desktop.seconds, 600.0);
  EXPECT_TRUE(o.desktop.autopilot);
}

// Either flag alone turns the report on. Without a format it is text, and a format given alone
// does not need --analytics beside it.
TEST(CommandLine, TheAnalyticsReportTakesAFormatAndAFormatAsksForTheReport) {
  struct Case {
    std::vector<const char*> args;
    ReportFormat format;
  };
  const Case cases[] = {{{"--analytics"}, ReportFormat::Text},
                        {{"--analytics", "--analytics-format", "csv"}, ReportFormat::Csv},
                        {{"--analytics-format", "json"}, ReportFormat::Json}};
  for (const Case& c : cases) {
    const CommandLine line = parse(c.args);
    ASSERT_TRUE(line.options) << line.err;
    EXPECT_TRUE(line.options->analytics);
    EXPECT_EQ(line.options->analyticsFormat, c.format);
  }
  // With no flags the report stays off, so the cases above do not pass merely because it is on by
  // default.
  EXPECT_FALSE(parse({}).options->analytics);
}

TEST(CommandLine, AScriptRunsHeadless) {
  // No --headless is given: naming a script is what sets it.
  const CommandLine line = parse({"--script", "a.rfs"});
  ASSERT_TRUE(line.options);
  EXPECT_TRUE(line.options->headless);
  EXPECT_EQ(line.options->script, "a.rfs");
}

// These two return no options, just as an error does, but with exit code 0 and their text in out
// instead of err. Missing options therefore mean stop, not failure.
TEST(CommandLine, VersionAndHelpPrintAndExitZero) {
  const CommandLine version = parse({"--version"});
  EXPECT_FALSE(version.options);
  EXPECT_EQ(version.exitCode, 0);
  EXPECT_EQ(version.out, "roadflick 0.1.0\n");
  const CommandLine help = parse({"--help"});
  EXPECT_FALSE(help.options);
  EXPECT_EQ(help.exitCode, 0);
  // Only a sample of the flags is looked for, so the wording of the help can change freely.
  for (const char* flag : {"--headless", "--race", "--script", "--dump", "--data-dir", "--seconds"})
    EXPECT_NE(help.out.find(flag), std::string::npos) << flag;
}

TEST(Paths, FollowTheXdgRules) {
  struct Case {
    const char* xdg;
    const char* home;
    const char* data;
    const char* config;
  };
  // An absolute XDG directory serves for both the data and the configuration file. When it is
  // null, empty or relative it is ignored, and the two part ways under the home directory:
  // .local/share for data and .config for the configuration.
  const Case cases[] = {
      {"/x/y", "/home/ann", "/x/y/roadflick", "/x/y/roadflick/roadflick.toml"},
      {nullptr, "/home/ann", "/home/ann/.local/share/roadflick",
       "/home/ann/.config/roadflick/roadflick.toml"},
      {"", "/home/ann", "/home/ann/.local/share/roadflick", "/home/ann/.config/roadflick/roadflick.toml"},
      {"relative/dir", "/home/ann", "/home/ann/.local/share/roadflick",
       "/home/ann/.config/roadflick/roadflick.toml"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(defaultDataDir(c.xdg, c.home), c.data);
    EXPECT_EQ(userConfigPath(c.xdg, c.home), c.config);
  }
}

}  // namespace
}  // namespace rf
