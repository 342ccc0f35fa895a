/*
 * Checks the analytics dependencies after a delay and forwards event names to the analytics
 * service. The first instance to start survives scene loads and schedules OnInit, while the static
 * send reaches analyticsEventCalling through Instance. Both the check and the events require a
 * stored RAMValue of at least 2.
 */
#include "game/services/AnalyticsBootstrap.hpp"

#include "engine/automation/Services.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/StaticState.hpp"
#include "engine/core/World.hpp"
#include "game/services/AnalyticsService.hpp"
#include "game/state/Prefs.hpp"

namespace rf {

Ref<AnalyticsBootstrap> AnalyticsBootstrap::Instance;

namespace {

const bool registered = [] {
  StaticState::addReset([] { AnalyticsBootstrap::Instance = nullptr; });
  return true;
}();

constexpr int kLowestClassWithAnalytics = 2;
constexpr float kInitDelay = 4.5f;

}  // namespace

AnalyticsBootstrap::AnalyticsBootstrap() {
  expose("OnInit", [this] { OnInit(); });
}

void AnalyticsBootstrap::onStarted() {
  if (Instance && Instance.get() != this) {
    world().destroy(gameObject());
    return;
  }
  Instance = this;
  world().surviveSceneLoads(gameObject());
  if (readPref(world(), keys::RAMValue) >= kLowestClassWithAnalytics) invoke("OnInit", kInitDelay);
}

// Nothing waits for the answer: events go out whether or not it came, or was good.
void AnalyticsBootstrap::OnInit() {
  AnalyticsService* service = world().service<AnalyticsService>();
  if (!service) return;
  // The callback captures the world, not this component, so it can still log if the component is
  // gone when the answer comes.
  World* w = &world();
  service->CheckAndFixDependenciesAsync(
      [w](AnalyticsService::DependencyStatus status, const std::string& detail) {
        if (status == AnalyticsService::DependencyStatus::Available) return;
        std::string line = std::string("Could not resolve all analytics dependencies: ") + statusName(status);
        if (!detail.empty()) line += " (" + detail + ")";
        if (DiagnosticLog* log = w->service<DiagnosticLog>()) log->error(line);
      });
}

void AnalyticsBootstrap::analyticsEventCalling(const std::string& eventName) {
  // Read afresh for each event, so a changed preference counts from the next event on: 1 stops
  // here, 2 goes through.
  if (readPref(world(), keys::RAMValue) < kLowestClassWithAnalytics) return;
  if (AnalyticsService* service = world().service<AnalyticsService>()) service->LogEvent(eventName);
}

void AnalyticsBootstrap::send(const std::string& eventName) {
  // With no instance the event is dropped, not queued.
  if (Instance) Instance->analyticsEventCalling(eventName);
}

}  // namespace rf
