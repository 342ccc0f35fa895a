#pragma once
#include <functional>
#include <string>
#include <vector>

namespace rf {

// What the next rewarded videos do in a run without an advertising network.
// Scripts choose it; the game's ad controller reads it from the world.
struct AdSimulation {
  enum class Mode { Earned, Closed, Unavailable };
  Mode mode = Mode::Earned;
};

// The analytics events handed to the analytics service in this run, in order.
struct EventLog {
  std::vector<std::string> events;
  void add(std::string name) { events.push_back(std::move(name)); }
};

// The game's diagnostic log lines in order. Each line also goes to `echo`,
// which the application points at its log file.
struct DiagnosticLog {
  std::vector<std::string> lines;
  std::function<void(const std::string&)> echo;
  void write(std::string line) {
    if (echo) echo(line);
    lines.push_back(std::move(line));
  }
};

}  // namespace rf
