#pragma once
#include <string>

namespace rf {

class Config;

// What the autopilot does where a player would choose: the [autopilot] section
// of the configuration.
struct AutopilotSettings {
  enum class Offer { Coins, Video, GiveUp };       // on a continue offer
  enum class After { Next, Restart, Home, Stop };  // on the failed and complete pages

  Offer onOffer = Offer::Coins;  // coins only while the balance covers a continue, else give up
  After onFailed = After::Stop;
  After onComplete = After::Stop;
  int races = 1;                   // races to play before the run ends
  float maxRaceSeconds = 1800.0f;  // game time after which a race is called off

  // Unknown words keep the defaults above.
  static AutopilotSettings fromConfig(const Config& config);
};

// One finished race as the autopilot saw it.
struct RaceSummary {
  std::string mode, environment;
  int level = 0;
  float distance = 0;  // world units
  float time = 0;      // seconds of game time from the drive start
  int coinCash = 0, nearMissCash = 0, livesLeft = 0;
  std::string result;  // "complete", "failed" or "timeout"

  std::string line() const;
};

}  // namespace rf
