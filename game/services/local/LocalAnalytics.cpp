/*
 * Records game events in whichever of the run's event log and event store exist, and reports
 * whether the store is usable. A check is worked out at once but queued in answers_, and
 * onFrameStep() delivers it.
 */
#include "game/services/local/LocalAnalytics.hpp"

#include "engine/analytics/EventStore.hpp"
#include "engine/automation/Services.hpp"
#include "engine/core/World.hpp"

namespace rf {

const char* statusName(AnalyticsService::DependencyStatus status) {
  switch (status) {
    case AnalyticsService::DependencyStatus::Available:
      return "Available";
    case AnalyticsService::DependencyStatus::UnavailableMissing:
      return "UnavailableMissing";
    case AnalyticsService::DependencyStatus::UnavailableOther:
      break;
  }
  return "UnavailableOther";
}

void LocalAnalytics::CheckAndFixDependenciesAsync(
    std::function<void(DependencyStatus, const std::string& detail)> done) {
  if (!done) return;
  // Status and detail are captured by value, so the answer describes the store as it was when the
  // check was asked for.
  const EventStore* store = world().service<EventStore>();
  DependencyStatus status = DependencyStatus::Available;
  std::string detail;
  if (!store) {
    status = DependencyStatus::UnavailableMissing;
    detail = "no event store in this run";
  } else if (detail = store->problem(); !detail.empty()) {
    status = DependencyStatus::UnavailableOther;
  }
  answers_.push_back([done = std::move(done), status, detail] { done(status, detail); });
}

void LocalAnalytics::LogEvent(const std::string& name) {
  if (EventLog* log = world().service<EventLog>()) log->add(name);
  if (EventStore* store = world().service<EventStore>()) store->record(name);
}

void LocalAnalytics::onFrameStep() {
  // The queue is emptied before the calls, so a check started from an answer waits for the next
  // step.
  for (auto& answer : std::exchange(answers_, {})) answer();
}

}  // namespace rf
