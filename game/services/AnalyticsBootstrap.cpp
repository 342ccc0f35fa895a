#include "game/services/AnalyticsBootstrap.hpp"

#include "engine/automation/Services.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/StaticState.hpp"
#include "engine/core/World.hpp"
#include "game/state/Prefs.hpp"

namespace rf {

Ref<AnalyticsBootstrap> AnalyticsBootstrap::Instance;

namespace {

const bool registered = [] {
  StaticState::addReset([] { AnalyticsBootstrap::Instance = nullptr; });
  return true;
}();

constexpr int kLowestClassWithAnalytics = 2;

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
  if (readPref(world(), keys::RAMValue) >= kLowestClassWithAnalytics) invoke("OnInit", 4.5f);
}

// The stand-in analytics service has no dependencies to resolve: the check
// always reports them available, so nothing is logged.
void AnalyticsBootstrap::OnInit() {}

void AnalyticsBootstrap::analyticsEventCalling(const std::string& eventName) {
  if (readPref(world(), keys::RAMValue) < kLowestClassWithAnalytics) return;
  if (EventLog* log = world().service<EventLog>()) log->add(eventName);
}

void AnalyticsBootstrap::send(const std::string& eventName) {
  if (Instance) Instance->analyticsEventCalling(eventName);
}

}  // namespace rf
