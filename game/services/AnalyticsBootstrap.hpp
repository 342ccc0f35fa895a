#pragma once
#include <string>

#include "engine/core/Behaviour.hpp"
#include "engine/core/Ref.hpp"

namespace rf {

// The one way the game reports named events. It lives across scene loads; on
// devices of memory class 0 or 1 nothing is sent.
class AnalyticsBootstrap : public Behaviour {
 public:
  RF_TYPE_NAME(AnalyticsBootstrap)
  AnalyticsBootstrap();

  static Ref<AnalyticsBootstrap> Instance;

  void onStarted() override;
  void OnInit();
  void analyticsEventCalling(const std::string& eventName);

  // Sends through the running bootstrap, if there is one.
  static void send(const std::string& eventName);
};

}  // namespace rf
