/*
 * Turns the command line into checked options, or into text to print and an exit code. CLI11 sorts
 * the arguments: flags and plain texts go straight into Options, while numbers, the race, the size
 * and the report format wait in RawValues as text. parseCommandLine() then answers a version
 * request, runs emptyValue() and applyValues(), and last fills in the settings that follow from
 * others. emptyValue() has to run before applyValues(), which takes an empty text to mean that the
 * option was not given.
 */
#include "app/CommandLine.hpp"

#include <CLI/CLI.hpp>
#include <charconv>
#include <cmath>
#include <vector>

#include "engine/automation/Script.hpp"

#ifndef RF_VERSION
#define RF_VERSION "0.0.0"
#endif

namespace rf {

namespace {

std::string quoted(std::string_view s) { return "'" + std::string(s) + "'"; }

// A word from a list, or its index written as a number.
std::optional<int> choice(std::string_view text, const std::vector<std::string_view>& words) {
  // In the list of modes, "fuel" and "1" both give 1. The match is exact, so "Fuel" and "01" are
  // refused.
  for (size_t i = 0; i < words.size(); ++i)
    if (text == words[i] || text == std::to_string(i)) return static_cast<int>(i);
  return std::nullopt;
}

// The parts are views into the given text, which must outlive them. Empty parts are kept:
// "time::3:0" still has four parts, and an empty text gives one empty part.
std::vector<std::string_view> split(std::string_view text, char separator) {
  std::vector<std::string_view> parts;
  for (size_t start = 0;;) {
    const size_t end = text.find(separator, start);
    // For the last part end is npos, so the length is too large and substr cuts it at the end of
    // the text.
    parts.push_back(text.substr(start, end - start));
    if (end == std::string_view::npos) return parts;
    start = end + 1;
  }
}

}  // namespace

// Reports the first bad part from the left and writes reason only on failure. "1:2:12:4" gives
// fuel mode, the city, level 12 and car 4.
std::optional<RaceChoice> parseRace(std::string_view text, std::string& reason) {
  const auto parts = split(text, ':');
  if (parts.size() != 4) {
    reason = quoted(text) + " is not MODE:ENV:LEVEL:CAR (for example time:desert:3:0)";
    return std::nullopt;
  }
  const auto mode = choice(parts[0], {"time", "fuel", "free"});
  const auto env = choice(parts[1], {"desert", "snow", "city"});
  const auto level = parseInt32(parts[2]);
  const auto car = parseInt32(parts[3]);
  // The order of these branches matters: the level's lower bound reads *mode, which has a value
  // only once the first branch is passed. So "fuel:snow:0:2" fails on its level, while
  // "free:snow:0:2" is accepted.
  if (!mode) {
    reason = quoted(parts[0]) + " is not a mode (time, fuel, free or 0 to 2)";
  } else if (!env) {
    reason = quoted(parts[1]) + " is not an environment (desert, snow, city or 0 to 2)";
  } else if (!level || *level < (*mode == 2 ? 0 : 1) || *level > 30) {
    // The level tables hold 30 levels; free mode runs with no level chosen (0).
    reason = quoted(parts[2]) + " is not a level (1 to 30; free mode also 0)";
  } else if (!car || *car < 0 || *car > 5) {
    reason = quoted(parts[3]) + " is not a car (0 to 5)";
  } else {
    return RaceChoice{*mode, *env, *level, *car};
  }
  return std::nullopt;
}

namespace {

// The values that CLI11 hands over as text, checked here so every error names
// the flag and the value the same way.
struct RawValues {
  // An empty text here stands for an option that was not given.
  std::string seed, seconds, race, size, benchFrames, analyticsFormat;
};

std::optional<uint64_t> parseSeed(std::string_view text) {
  uint64_t v = 0;
  // from_chars skips no blanks and takes no plus sign, nor a minus for an unsigned type. It stops
  // at the first character that does not fit, so the end is compared too: "12x" is refused. A
  // number beyond 64 bits sets ec.
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  if (text.empty() || ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return v;
}

std::optional<double> parseSeconds(std::string_view text) {
  double v = 0.0;
  // from_chars also reads "inf" and "nan", which is why the result must be tested for being
  // finite. Zero is accepted.
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  if (text.empty() || ec != std::errc() || end != text.data() + text.size() || !std::isfinite(v) || v < 0.0)
    return std::nullopt;
  return v;
}

// Changes the options only when both sides are good, so a refused size leaves them as they were.
// "1280x720" gives 1280 and 720; "1280X720" is a single part, as only a small x separates.
bool parseSize(std::string_view text, DesktopOptions& desktop) {
  const auto parts = split(text, 'x');
  if (parts.size() != 2) return false;
  const auto w = parseInt32(parts[0]), h = parseInt32(parts[1]);
  constexpr int kLargest = 16384;
  if (!w || !h || *w < 1 || *h < 1 || *w > kLargest || *h > kLargest) return false;
  desktop.width = *w;
  desktop.height = *h;
  return true;
}

// Returns the error line, or "" when every value is good.
std::string applyValues(const RawValues& raw, Options& o) {
  // Gives the errors one shape, for example: --seed: 'abc' is not a whole number of 0 or more.
  const auto bad = [](std::string_view flag, std::string_view value, std::string_view what) {
    return std::string(flag) + ": " + quoted(value) + " is not " + std::string(what);
  };
  // The checks stop at the first bad value. Values before it are already stored in o by then, so o
  // must not be used after an error.
  if (!raw.seed.empty()) {
    auto seed = parseSeed(raw.seed);
    if (!seed) return bad("--seed", raw.seed, "a whole number of 0 or more");
    o.seed = *seed;
  }
  if (!raw.seconds.empty()) {
    // The result goes straight into the option, and its being empty afterwards is the sign of a
    // bad value. The race below works the same way.
    o.seconds = parseSeconds(raw.seconds);
    if (!o.seconds) return bad("--seconds", raw.seconds, "a number of seconds");
  }
  if (!raw.race.empty()) {
    std::string reason;
    o.race = parseRace(raw.race, reason);
    if (!o.race) return "--race: " + reason;
  }
  if (!raw.size.empty() && !parseSize(raw.size, o.desktop))
    return bad("--size", raw.size, "WIDTHxHEIGHT (for example 1280x720)");
  if (!raw.analyticsFormat.empty()) {
    if (raw.analyticsFormat == "csv")
      o.analyticsFormat = ReportFormat::Csv;
    else if (raw.analyticsFormat == "json")
      o.analyticsFormat = ReportFormat::Json;
    else if (raw.analyticsFormat == "text")
      o.analyticsFormat = ReportFormat::Text;
    else
      return bad("--analytics-format", raw.analyticsFormat, "csv, json or text");
    o.analytics = true;  // a format asks for the report
  }
  if (!raw.benchFrames.empty()) {
    auto n = parseInt32(raw.benchFrames);
    if (!n || *n < 0) return bad("--bench-frames", raw.benchFrames, "a number of frames");
    o.desktop.benchFrames = *n;
  }
  return "";
}

// CLI11 keeps references to these variables and writes to them while parsing, so they must outlive
// the parse.
void addOptions(CLI::App& cli, Options& o, RawValues& raw, bool& version, bool& windowed, bool& noVsync) {
  cli.add_flag("--headless", o.headless, "Run without a window or audio device, in fixed frames of 1/60 s");
  cli.add_option("--seed", raw.seed, "Seed of the random source (default 1)")->type_name("N");
  cli.add_option("--data-dir", o.dataDir,
                 "Where preferences and logs live (default $XDG_DATA_HOME/roadflick)")
      ->type_name("DIR");
  cli.add_option("--seconds", raw.seconds,
                 "Headless: simulate S seconds, then exit; windowed: quit after S s")
      ->type_name("S");
  cli.add_option("--scene", o.scene, "Start at this scene (MainMenu, GPC, ...)")->type_name("NAME");
  cli.add_option("--race", raw.race, "Start a race, e.g. time:desert:3:0 or 1:2:12:4")
      ->type_name("MODE:ENV:LEVEL:CAR");
  cli.add_option("--script", o.script,
                 "Run an automation script, then exit (headless unless --windowed or --fullscreen)")
      ->type_name("FILE");
  cli.add_flag("--autopilot", o.autopilot, "Let the built-in driver play");
  auto* replay = cli.add_option("--replay", o.replay,
                                "Play a recorded race (with --headless and --dump: to a state dump)")
                     ->type_name("FILE");
  // The names are looked up at once, so all four options must have been added above. The exclusion
  // holds in both directions, whichever option comes first.
  for (const char* other : {"--race", "--script", "--autopilot", "--scene"}) replay->excludes(other);
  cli.add_option("--dump", o.dump, "Write the state dump (JSON) when the run ends")->type_name("FILE");
  cli.add_flag("--analytics", o.analytics,
               "Print the analytics events kept in the data directory, per event and per day");
  cli.add_option("--analytics-format", raw.analyticsFormat, "Report as text (default), csv or json")
      ->type_name("FORMAT");
  cli.add_flag("--version", version, "Print the version and exit");
  auto* win = cli.add_flag("--windowed", windowed, "Open in a window (the default)");
  auto* full = cli.add_flag("--fullscreen", o.desktop.fullscreen, "Open fullscreen");
  win->excludes(full);
  cli.add_option("--size", raw.size, "Window size (default 1280x720)")->type_name("WxH");
  cli.add_option("--screenshot", o.desktop.screenshotPath, "Write a PNG of the last frame at exit")
      ->type_name("FILE");
  cli.add_option("--bench-frames", raw.benchFrames, "Draw N frames as fast as possible and print timings")
      ->type_name("N");
  cli.add_flag("--no-vsync", noVsync, "Do not wait for the display's refresh");
}

// An empty value is never meant as "not given": `--seconds ""` once ran forever.
std::string emptyValue(const CLI::App& cli) {
  for (const CLI::Option* opt : cli.get_options()) {
    // Flags take no value and have a type size of 0, so they are skipped along with options that
    // were not given.
    if (opt->get_type_size_min() <= 0 || opt->count() == 0) continue;
    for (const std::string& value : opt->results())
      if (value.empty()) return opt->get_name() + ": the value is empty";
  }
  return "";
}

}  // namespace

CommandLine parseCommandLine(int argc, const char* const* argv) {
  CommandLine result;
  Options o;
  RawValues raw;
  bool version = false, windowed = false, noVsync = false;
  CLI::App cli("Roadflick: a traffic-racing game.", "roadflick");
  addOptions(cli, o, raw, version, windowed, noVsync);
  try {
    cli.parse(argc, argv);
  } catch (const CLI::Success&) {
    // --help arrives here as an exception. Success is itself a kind of ParseError, so it has to be
    // caught first, or help would end with exit code 2.
    result.out = cli.help();
    return result;
  } catch (const CLI::ParseError& e) {
    result.err = std::string("roadflick: ") + e.what() + " (see --help)\n";
    result.exitCode = 2;
    return result;
  }
  // Answered before the values are checked, so --version together with a bad --seed still prints
  // the version.
  if (version) {
    result.out = "roadflick " RF_VERSION "\n";
    return result;
  }
  std::string error = emptyValue(cli);
  if (error.empty()) error = applyValues(raw, o);
  if (!error.empty()) {
    result.err = "roadflick: " + error + "\n";
    result.exitCode = 2;
    return result;
  }
  o.desktop.vsync = !noVsync;
  // Must follow applyValues(), which fills o.seconds; copied earlier, the window would get no time
  // limit.
  o.desktop.seconds = o.seconds;
  o.desktop.autopilot = o.autopilot;
  // A script runs headless unless a window is asked for by name (to take real screenshots).
  if (!o.script.empty() && !windowed && !o.desktop.fullscreen) o.headless = true;
  // Options are set on this path alone, so a result without them means there is only text to
  // print.
  result.options = std::move(o);
  return result;
}

}  // namespace rf
