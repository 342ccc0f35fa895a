/*
 * Sets up the default logger with a stderr sink and, where possible, a rotating file sink.
 */
#include "app/Logging.hpp"

#include <spdlog/sinks/rotating_file_sink.h>
#include <spdlog/sinks/stdout_sinks.h>
#include <spdlog/spdlog.h>

#include <filesystem>

namespace rf {

void startLogging(const std::string& dataDir) {
  constexpr size_t kLogBytes = 4 * 1024 * 1024;
  // Old files kept beside the current one: three files of 4 MiB, about 12 MiB at most.
  constexpr size_t kKeptLogs = 2;
  auto errors = std::make_shared<spdlog::sinks::stderr_sink_mt>();
  errors->set_level(spdlog::level::warn);
  errors->set_pattern("roadflick: %v");
  std::vector<spdlog::sink_ptr> sinks{errors};
  std::string fileProblem;
  try {
    std::filesystem::create_directories(dataDir);
    const std::string path = (std::filesystem::path(dataDir) / "roadflick.log").string();
    sinks.push_back(std::make_shared<spdlog::sinks::rotating_file_sink_mt>(path, kLogBytes, kKeptLogs));
  } catch (const std::exception& e) {
    fileProblem = e.what();
  }
  auto logger = std::make_shared<spdlog::logger>("roadflick", sinks.begin(), sinks.end());
  logger->set_level(spdlog::level::info);
  // Info lines may stay buffered for a while; a warning writes them out.
  logger->flush_on(spdlog::level::warn);
  spdlog::set_default_logger(logger);
  // Must wait until the new logger is installed, so that the warning goes through it.
  if (!fileProblem.empty()) spdlog::warn("no log file in {}: {}", dataDir, fileProblem);
}

}  // namespace rf
