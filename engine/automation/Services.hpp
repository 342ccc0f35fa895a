#pragma once
#include <string>
#include <vector>

namespace rf {

// The analytics events handed to the analytics service in this run, in order.
struct EventLog {
  std::vector<std::string> events;
  void add(std::string name) { events.push_back(std::move(name)); }
};

// The game's diagnostic log lines in order. Each line also goes to the log file.
struct DiagnosticLog {
  std::vector<std::string> lines;
  void write(std::string line);
  // A line at error level: it also reaches the terminal.
  void error(std::string line);
};

}  // namespace rf
