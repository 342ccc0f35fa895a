#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Behaviour.hpp"
#include "game/services/AnalyticsService.hpp"

namespace rf {

// The analytics service of a desktop build: nothing leaves the machine. Each
// event goes to the run's event store (kept in the data directory) and to the
// run's event list that the state dump shows. Its one dependency is the store.
class LocalAnalytics : public Behaviour, public AnalyticsService {
 public:
  RF_TYPE_NAME(LocalAnalytics)

  void CheckAndFixDependenciesAsync(
      std::function<void(DependencyStatus, const std::string& detail)> done) override;
  void LogEvent(const std::string& name) override;
  // Delivers the check's answer a frame later, as a service that works in the background would.
  void onFrameStep() override;

 private:
  std::vector<std::function<void()>> answers_;
};

}  // namespace rf
