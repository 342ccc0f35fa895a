#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "engine/core/Random.hpp"
#include "engine/core/Time.hpp"
#include "engine/prefs/PrefStore.hpp"
#include "engine/replay/FrameTimes.hpp"
#include "engine/ui/UiSystem.hpp"

namespace rf {

// One button press or release a player made, at the frame it reached the game.
struct ReplayEvent {
  uint32_t frame = 0;        // counted from the first recorded frame
  bool beforeFrame = false;  // given between frames (keys, gamepads) rather than in the input phase
  UiSystem::ButtonAction action = UiSystem::ButtonAction::Press;
  std::string button;  // the button's object path (see ObjectPath.hpp)
};

// Everything a recorded stretch of play needs to happen again exactly: the
// state the scene was built from, the length of every frame and the buttons.
struct Replay {
  using StaticValue = std::variant<int, float, bool>;

  uint32_t replayVersion = 0;  // what the recording build called its replay rules
  std::string gameVersion;     // the recording build's version text, for messages
  std::string scene;           // built at the start
  // What the game wants to show about it (mode, road, level, date...).
  std::map<std::string, std::string> info;
  Random::State random{};
  Time time;
  std::vector<PrefStore::Entry> prefs;
  std::vector<std::pair<std::string, StaticValue>> statics;
  FrameTimes frameTimes;            // unscaled seconds, one per frame
  std::vector<ReplayEvent> events;  // in the order they happened

  std::string infoOr(const std::string& key, const std::string& fallback = "") const {
    const auto it = info.find(key);
    return it == info.end() ? fallback : it->second;
  }
};

}  // namespace rf
