/*
 * Logs each diagnostic line through spdlog, at info or error level, then appends it to `lines`.
 */
#include "engine/automation/Services.hpp"

#include <spdlog/spdlog.h>

namespace rf {

void DiagnosticLog::write(std::string line) {
  spdlog::info("{}", line);
  lines.push_back(std::move(line));
}

void DiagnosticLog::error(std::string line) {
  spdlog::error("{}", line);
  lines.push_back(std::move(line));
}

}  // namespace rf
