/*
 * Turns configuration words and numbers into AutopilotSettings, letting a default stand wherever a
 * value is unusable, and formats a finished race as a single line of text.
 */
#include "game/autopilot/AutopilotSettings.hpp"

#include <cmath>
#include <cstdio>

#include "engine/config/Config.hpp"

namespace rf {

namespace {
// The match is exact and case-sensitive, so "Next" gives the fallback.
AutopilotSettings::After afterFrom(const std::string& word, AutopilotSettings::After fallback) {
  using After = AutopilotSettings::After;
  if (word == "next") return After::Next;
  if (word == "restart") return After::Restart;
  if (word == "home") return After::Home;
  if (word == "stop") return After::Stop;
  return fallback;
}
}  // namespace

AutopilotSettings AutopilotSettings::fromConfig(const Config& c) {
  AutopilotSettings s;
  // "coins" needs no branch: it is already the default, as is the result for an unknown word.
  const std::string offer = c.getString("autopilot.onOffer", "coins");
  if (offer == "video") s.onOffer = Offer::Video;
  if (offer == "giveup") s.onOffer = Offer::GiveUp;
  s.onFailed = afterFrom(c.getString("autopilot.onFailed", "stop"), s.onFailed);
  s.onComplete = afterFrom(c.getString("autopilot.onComplete", "stop"), s.onComplete);
  const int races = c.getInt("autopilot.races", 1);
  // Zero or a negative count leaves the default of one race.
  if (races >= 1) s.races = races;
  const float limit = c.getFloat("autopilot.maxRaceSeconds", s.maxRaceSeconds);
  // NaN and infinity are refused too, so the race limit stays a finite, positive time.
  if (std::isfinite(limit) && limit > 0) s.maxRaceSeconds = limit;
  return s;
}

std::string RaceSummary::line() const {
  char buffer[256];
  // snprintf cuts the text at 255 characters, so long names shorten the line rather than overrun
  // the buffer.
  std::snprintf(
      buffer, sizeof buffer,
      "autopilot: mode=%s env=%s level=%d distance=%.0f time=%.1fs coins=%d nearmiss=%d lives=%d result=%s",
      mode.c_str(), environment.c_str(), level, distance, time, coinCash, nearMissCash, livesLeft,
      result.c_str());
  return buffer;
}

}  // namespace rf
