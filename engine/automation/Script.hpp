#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/automation/Services.hpp"
#include "engine/platform/Platform.hpp"

namespace rf {

// A value for `set`, kept as written: its kind decides which fields accept it.
struct FieldValue {
  enum class Kind { Integer, Number, Flag };
  Kind kind = Kind::Integer;
  std::string text;
  int64_t integer = 0;
  bool flag = false;
};

// One parsed line of an automation script.
struct ScriptCommand {
  enum class Kind { PrefInt, PrefFloat, PrefString, Set, Scene, Wait, Frames, Button, Call, Ad, Clock, Screenshot, Dump };
  Kind kind = Kind::Frames;
  int line = 0;
  std::string target;  // preference key, class, scene name or file
  std::string member;  // field, handler or command word
  std::string text;    // the string of `pref string`
  int32_t intValue = 0;
  float floatValue = 0.0f;
  int frames = 0;      // `wait` and `frames`, already converted to frames
  std::optional<int32_t> argument;
  FieldValue value;
  AdSimulation::Mode ad = AdSimulation::Mode::Earned;
  LocalDateTime clock;
};

struct Script {
  std::string file;
  std::vector<ScriptCommand> commands;
};

// Parses a whole script. On the first malformed line returns false with
// `error` = "FILE:LINE: reason". `frameSeconds` converts `wait` into frames.
bool parseScript(std::string_view text, const std::string& file, float frameSeconds, Script& out,
                 std::string& error);

// Strict parsers shared with the command line.
std::optional<int32_t> parseInt32(std::string_view text);
std::optional<float> parseFiniteFloat(std::string_view text);
std::optional<LocalDateTime> parseDateTime(std::string_view text);

}  // namespace rf
