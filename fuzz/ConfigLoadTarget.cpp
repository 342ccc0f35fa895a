/*
 * Lays the fuzzer's bytes over the shipped configuration and reads the result as the game would.
 * The rules and the shipped file go in before the bytes, and a race value out of range traps,
 * which the fuzzer sees as a crash.
 */
#include <spdlog/spdlog.h>

#include <string>
#include <string_view>

#include "app/ConfigRulesShipped.hpp"
#include "app/Paths.hpp"
#include "content/race/RaceValues.hpp"
#include "engine/config/Config.hpp"
#include "fuzz/FuzzTargets.hpp"
#include "game/autopilot/AutopilotSettings.hpp"

namespace rf::fuzz {

namespace {

// Every key the game reads, read the way it reads them.
void readAll(const Config& c) {
  (void)readRaceValues(&c);
  (void)AutopilotSettings::fromConfig(c);
  // The results are dropped; the reads only exercise the conversions.
  for (const char* key : {"app.headlessFrameRate", "traffic.maxActiveCars", "autopilot.races"})
    (void)c.getInt(key, 1);
  for (const char* key : {"road.startRoadOffset", "traffic.trafficRateValue", "input.axisThreshold"})
    (void)c.getFloat(key, 1.0f);
  (void)c.getString("links.storePage", "");
  (void)c.getString("input.pauseButton", "");
  // The input can add button names of its own, so the keys are asked from the config.
  for (const std::string& table : {std::string("input.keys"), std::string("input.gamepad")})
    for (const std::string& button : c.keysOf(table)) (void)c.getStrings(table + "." + button);
}

}  // namespace

int configLoad(const uint8_t* data, size_t size) {
  static const bool quiet = [] {
    spdlog::set_level(spdlog::level::off);
    return true;
  }();
  (void)quiet;
  Config config;
  config.setRules(gameConfigRules());
  config.load(shippedConfigPath());
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  config.loadText(text, "user.toml");
  readAll(config);
  // What the rules let through is in range: the race values stay usable.
  const RaceValues v = readRaceValues(&config);
  // Written as a negated range so that NaN, which fails both comparisons, traps too.
  if (!(v.maxSpeed >= 1.0f && v.maxSpeed <= 150.0f)) __builtin_trap();
  if (!v.LevelTime.empty() && v.LevelTime.size() != 30) __builtin_trap();
  return 0;
}

}  // namespace rf::fuzz
