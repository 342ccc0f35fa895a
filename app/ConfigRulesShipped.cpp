#include "app/ConfigRulesShipped.hpp"

namespace rf {

namespace {

using Kind = ConfigRule::Kind;

constexpr int kLevels = 30;
const char* const kButtons[] = {"LeftButton",  "RightButton", "BrakeButton", "HornButton",
                                "PauseButton", "BackButton",  "QuitButton"};

void raceRules(ConfigRules& r) {
  // Speed units; the car gains speed up to 150 on its own, so a start above it means nothing.
  r.number("race.maxSpeed", Kind::Float, 1, 150);
  r.number("race.changeLaneTime", Kind::Float, 0.1, 10);
  r.number("race.maxBoostTime", Kind::Float, 0.5, 60);
  // One entry per level: a shorter table would give the later levels no limit or a wrong one.
  r.table("race.LevelTime", Kind::Floats, kLevels, 15, 3600);
  // Gauge fraction per physics step: 0.01 empties a full tank in two seconds.
  r.table("race.fuelvalues", Kind::Floats, kLevels, 1e-7, 0.01);
  // Within the seven live segments behind the spawn point.
  r.number("road.startRoadOffset", Kind::Float, -896, 0);
  r.number("traffic.trafficRateValue", Kind::Float, 5, 1000);
  r.number("traffic.maxActiveCars", Kind::Int, 0, 64);
  r.number("camera.TPSDistance", Kind::Float, 1, 60);
  r.number("camera.TPSHeight", Kind::Float, 0.1, 30);
  r.number("camera.TPSPitchAngle", Kind::Float, 0.1, 80);
  r.number("camera.fieldOfView", Kind::Float, 20, 120);
}

void shellRules(ConfigRules& r) {
  r.number("app.headlessFrameRate", Kind::Int, 1, 1000);
  r.number("replay.keep", Kind::Int, 1, 1000);  // recorded races kept in the data directory
  ConfigRule record;
  record.key = "replay.record";
  record.kind = Kind::Bool;
  r.add(record);
  r.words("autopilot.onOffer", {"coins", "video", "giveup"});
  r.words("autopilot.onFailed", {"next", "restart", "home", "stop"});
  r.words("autopilot.onComplete", {"next", "restart", "home", "stop"});
  r.number("autopilot.races", Kind::Int, 1, 100000);
  r.number("autopilot.maxRaceSeconds", Kind::Float, 1, 86400);
  r.words("input.pauseButton", {std::begin(kButtons), std::end(kButtons)});
  r.number("input.axisThreshold", Kind::Float, 0.1, 0.95);
  for (const char* button : kButtons) {
    r.table(std::string("input.keys.") + button, Kind::Strings, 0, 0, 0);
    r.table(std::string("input.gamepad.") + button, Kind::Strings, 0, 0, 0);
  }
  r.url("links.storePage");
}

void menuRules(ConfigRules& r) {
  r.url("links.developerPage");
  r.url("links.privacyPolicy");
  // Coins for cars 1..5.
  r.table("menu.carPrices", Kind::Ints, 5, 0, 100000000);
  // One store page per promoted game, and one "H:M:S" countdown per daily reward.
  r.table("links.promotions", Kind::Strings, 6, 0, 0);
  r.table("dailyReward.countdowns", Kind::Strings, 10, 0, 0);
}

void serviceRules(ConfigRules& r) {
  r.text("ads.RewardedId");
  r.text("ads.RewardedIntId");
  r.text("ads.keyword");
  r.table("ads.testDeviceIds", Kind::Strings, 0, 0, 0);
  // Real seconds; a minute is already far past what a player would wait for.
  r.number("ads.local.latency", Kind::Float, 0, 60);
  r.number("ads.local.fillRate", Kind::Float, 0, 1);
  r.number("ads.local.videoSeconds", Kind::Float, 1, 120);
  r.number("ads.local.closeAfter", Kind::Float, 0, 120);
  r.words("consent.debugGeography", {"EEA", "notEEA", "disabled"});
  r.table("consent.testDeviceIds", Kind::Strings, 0, 0, 0);
  r.words("consent.local.geography", {"EEA", "notEEA"});
}

}  // namespace

ConfigRules gameConfigRules() {
  ConfigRules rules;
  raceRules(rules);
  shellRules(rules);
  menuRules(rules);
  serviceRules(rules);
  return rules;
}

}  // namespace rf
