#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "app/AnalyticsReport.hpp"
#include "app/desktop/DesktopShell.hpp"

namespace rf {

// The selection a race starts with, as the menu would hand it over.
struct RaceChoice {
  int mode = 0;   // 0 time, 1 fuel, 2 free
  int env = 0;    // 0 desert, 1 snow, 2 city
  int level = 0;  // 1..30 in time and fuel mode, 0..30 in free mode
  int car = 0;    // 0..5
};

// "time:desert:3:0" or "0:0:3:0". Returns nothing, with `reason`, for a bad value.
std::optional<RaceChoice> parseRace(std::string_view text, std::string& reason);

struct Options {
  bool headless = false;  // also implied by --script without --windowed/--fullscreen
  uint64_t seed = 1;
  std::string dataDir;  // empty: the XDG default
  std::optional<double> seconds;
  std::string scene;
  std::optional<RaceChoice> race;
  std::string script;
  bool autopilot = false;
  std::string dump;
  bool analytics = false;  // print the analytics report of the data directory and exit
  ReportFormat analyticsFormat = ReportFormat::Text;
  std::string replay;  // a recorded race to play instead of the game
  DesktopOptions desktop;
};

// The result of reading the command line: options to run with, or text to
// print and an exit code (help, version, errors).
struct CommandLine {
  std::optional<Options> options;
  int exitCode = 0;
  std::string out;  // for stdout
  std::string err;  // for stderr, one line
};

CommandLine parseCommandLine(int argc, const char* const* argv);

}  // namespace rf
