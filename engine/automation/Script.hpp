#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/platform/Platform.hpp"

namespace rf {

// How the next rewarded videos of a run end, as a script's `ad` command says:
// watched to the end, closed as soon as they can be, or none to be had.
enum class AdOutcome { Earned, Closed, Unavailable };

// A value for `set`, kept as written: its kind decides which fields accept it.
struct FieldValue {
  enum class Kind { Integer, Number, Flag };
  Kind kind = Kind::Integer;
  std::string text;
  int64_t integer = 0;
  bool flag = false;
};

// The automation script language: one command per line, words separated by
// spaces, `#` at the start of a word begins a comment, blank lines are skipped.
//   pref int KEY N | pref float KEY X | pref string KEY TEXT   (TEXT: rest of line, may be empty)
//   set CLASS.FIELD VALUE      a static field, else a field of the running CLASS
//   scene NAME                 load it and run until its behaviours have started
//   wait SECONDS | frames N    advance fixed frames
//   button CLASS WORD          the running CLASS's only command handler, with WORD
//   press NAME                 click the shown, usable button named NAME, as a key does
//   call CLASS.HANDLER [N]     a named handler, with an optional integer
//   ad earned|closed|unavailable   how the next rewarded videos end: watched to
//                              the end (the reward follows), closed as soon as
//                              the close button shows, or none to be had; loads
//                              then complete at the next frame
//   clock YYYY-MM-DDTHH:MM:SS  the device's local clock, which then runs on with the frames
//   device keys|gamepad        the buttons' prompts show that device, as if the player had
//                              just used it (a run without a window has none to show)
//   screenshot FILE | dump FILE

// One parsed line of an automation script.
struct ScriptCommand {
  enum class Kind {
    PrefInt,
    PrefFloat,
    PrefString,
    Set,
    Scene,
    Wait,
    Frames,
    Button,
    Press,
    Call,
    Ad,
    Clock,
    Device,
    Screenshot,
    Dump
  };
  Kind kind = Kind::Frames;
  int line = 0;
  std::string target;  // preference key, class, scene, button name or file
  std::string member;  // field, handler or command word
  std::string text;    // the string of `pref string`
  int32_t intValue = 0;
  float floatValue = 0.0f;
  int frames = 0;  // `wait` and `frames`, already converted to frames
  std::optional<int32_t> argument;
  FieldValue value;
  AdOutcome ad = AdOutcome::Earned;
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
