#pragma once
#include <functional>
#include <string>
#include <vector>

namespace rf {

// The analytics events handed to the analytics service in this run, in order.
struct EventLog {
  std::vector<std::string> events;
  void add(std::string name) { events.push_back(std::move(name)); }
};

// The game's diagnostic log lines in order. Each line also goes to `echo`
// (errors to `echoError`), which the application points at its log file.
struct DiagnosticLog {
  std::vector<std::string> lines;
  std::function<void(const std::string&)> echo;
  std::function<void(const std::string&)> echoError;
  void write(std::string line) {
    if (echo) echo(line);
    lines.push_back(std::move(line));
  }
  void error(std::string line) {
    if (echoError)
      echoError(line);
    else if (echo)
      echo(line);
    lines.push_back(std::move(line));
  }
};

// Where this run keeps its files; an empty path keeps nothing (tests).
struct DataDirectory {
  std::string path;
};

}  // namespace rf
