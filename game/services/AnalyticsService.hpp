#pragma once
#include <functional>
#include <string>

namespace rf {

// The analytics service the game talks to; the run supplies an implementation
// as a world service. Events are names only.
class AnalyticsService {
 public:
  enum class DependencyStatus { Available, UnavailableMissing, UnavailableOther };

  virtual ~AnalyticsService() = default;
  // Checks (and where it can, repairs) what the service needs; the status comes later.
  virtual void CheckAndFixDependenciesAsync(
      std::function<void(DependencyStatus, const std::string& detail)> done) = 0;
  virtual void LogEvent(const std::string& name) = 0;
};

const char* statusName(AnalyticsService::DependencyStatus status);

}  // namespace rf
