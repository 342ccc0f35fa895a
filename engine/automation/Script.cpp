/*
 * Turns script text into a list of commands, checking the form of the lines before any command
 * runs. parseScript cuts the text into lines, strips comments and blanks, and gives what remains
 * of each to a LineParser, which splits it into words, picks a parser by the first word and fills
 * one ScriptCommand. Those parsers return an empty string for success or the reason for failure,
 * and the first reason ends the whole parse. Words are views into the script text, so whatever a
 * command keeps is copied into its own strings.
 */
#include "engine/automation/Script.hpp"

#include <charconv>
#include <cmath>
#include <limits>
#include <map>

namespace rf {

namespace {

bool isBlank(char c) { return c == ' ' || c == '\t'; }

// A `#` that begins a word starts a comment, so "a#b" stays one word.
std::string_view stripComment(std::string_view s) {
  for (size_t i = 0; i < s.size(); ++i)
    if (s[i] == '#' && (i == 0 || isBlank(s[i - 1]))) return s.substr(0, i);
  return s;
}

// Drops a '\r' at the end as well, so lines ending in CRLF parse like those ending in LF.
std::string_view trim(std::string_view s) {
  while (!s.empty() && isBlank(s.front())) s.remove_prefix(1);
  while (!s.empty() && (isBlank(s.back()) || s.back() == '\r')) s.remove_suffix(1);
  return s;
}

struct Word {
  std::string_view text;
  size_t end;  // offset just past the word in the line
};

std::vector<Word> splitWords(std::string_view s) {
  std::vector<Word> words;
  size_t i = 0;
  while (i < s.size()) {
    while (i < s.size() && isBlank(s[i])) ++i;
    const size_t start = i;
    while (i < s.size() && !isBlank(s[i])) ++i;
    // Trailing blanks leave i at start, which makes no word. For "a  b" the two words end at
    // offsets 1 and 4.
    if (i > start) words.push_back({s.substr(start, i - start), i});
  }
  return words;
}

// Asked only after parseInt32 has refused the text, to tell overflow from another format:
// "3000000000" gets a range error, while "1e5" goes on to the float parser.
bool looksIntegral(std::string_view s) {
  if (!s.empty() && s.front() == '-') s.remove_prefix(1);
  return !s.empty() && s.find_first_not_of("0123456789") == std::string_view::npos;
}

std::string quoted(std::string_view s) { return "'" + std::string(s) + "'"; }

// Doubles as the list of known commands: parse() looks the first word up here before it branches.
// A new command needs an entry here and a branch there; with the entry alone it would fall through
// and be parsed as `dump`.
const std::map<std::string_view, std::string_view>& usages() {
  static const std::map<std::string_view, std::string_view> u = {
      {"pref", "pref int|float|string KEY VALUE"},
      {"set", "set CLASS.FIELD VALUE"},
      {"scene", "scene NAME"},
      {"wait", "wait SECONDS"},
      {"frames", "frames N"},
      {"button", "button CLASS WORD"},
      {"press", "press NAME"},
      {"call", "call CLASS.HANDLER [N]"},
      {"ad", "ad earned|closed|unavailable"},
      {"clock", "clock YYYY-MM-DDTHH:MM:SS"},
      {"device", "device keys|gamepad"},
      {"screenshot", "screenshot FILE"},
      {"dump", "dump FILE"},
  };
  return u;
}

// Parses one non-empty line into `cmd`; returns the reason when it is malformed.
class LineParser {
 public:
  LineParser(std::string_view line, float frameSeconds, ScriptCommand& cmd)
      : line_(line), words_(splitWords(line)), frameSeconds_(frameSeconds), cmd_(cmd) {}

  std::string parse() {
    // There is at least one word, because parseScript skips lines that are empty after trimming.
    const std::string_view name = words_[0].text;
    if (!usages().count(name)) return "unknown command " + quoted(name);
    usage_ = "usage: " + std::string(usages().at(name));
    if (name == "pref") return pref();
    if (name == "set") return set();
    if (name == "scene") return single(ScriptCommand::Kind::Scene);
    if (name == "wait") return wait();
    if (name == "frames") return frames();
    if (name == "button") return button();
    if (name == "press") return single(ScriptCommand::Kind::Press);
    if (name == "call") return call();
    if (name == "ad") return ad();
    if (name == "clock") return clock();
    if (name == "device") return device();
    if (name == "screenshot") return single(ScriptCommand::Kind::Screenshot);
    return single(ScriptCommand::Kind::Dump);
  }

 private:
  std::string_view word(size_t i) const { return words_[i].text; }
  bool count(size_t n) const { return words_.size() == n; }

  std::string pref() {
    // Three words are enough for `pref string KEY`, which stores an empty text; the other types
    // need a fourth and are checked below.
    if (words_.size() < 3) return usage_;
    cmd_.target = std::string(word(2));
    const std::string_view type = word(1);
    if (type == "string") {
      cmd_.kind = ScriptCommand::Kind::PrefString;
      // Cut from the line instead of joined from the words, so runs of blanks inside the text
      // survive. With nothing after the key, the offset equals the line's length and substr gives
      // an empty view.
      cmd_.text = std::string(trim(line_.substr(words_[2].end)));
      return "";
    }
    if (!count(4)) return usage_;
    if (type == "int") {
      cmd_.kind = ScriptCommand::Kind::PrefInt;
      auto v = parseInt32(word(3));
      if (!v) return quoted(word(3)) + " is not a 32-bit integer";
      cmd_.intValue = *v;
      return "";
    }
    if (type == "float") {
      cmd_.kind = ScriptCommand::Kind::PrefFloat;
      auto v = parseFiniteFloat(word(3));
      if (!v) return quoted(word(3)) + " is not a number";
      cmd_.floatValue = *v;
      return "";
    }
    return "unknown preference type " + quoted(type) + " (int, float or string)";
  }

  // CLASS.MEMBER into target and member.
  bool dotted(std::string_view text) {
    // The first dot splits, so "A.b.c" gives target "A" and member "b.c". An empty side is
    // refused.
    const size_t dot = text.find('.');
    if (dot == std::string_view::npos || dot == 0 || dot + 1 == text.size()) return false;
    cmd_.target = std::string(text.substr(0, dot));
    cmd_.member = std::string(text.substr(dot + 1));
    return true;
  }

  std::string set() {
    if (!count(3)) return usage_;
    cmd_.kind = ScriptCommand::Kind::Set;
    if (!dotted(word(1))) return quoted(word(1)) + " is not CLASS.FIELD";
    FieldValue& v = cmd_.value;
    v.text = std::string(word(2));
    // The order of these tests decides which fields accept the value. "3" is caught as Integer and
    // fits int and float fields; "3.0" reaches Number and fits float fields only.
    if (v.text == "true" || v.text == "false") {
      v.kind = FieldValue::Kind::Flag;
      v.flag = v.text == "true";
    } else if (auto i = parseInt32(v.text)) {
      v.kind = FieldValue::Kind::Integer;
      v.integer = *i;
    } else if (looksIntegral(v.text)) {
      return quoted(v.text) + " is out of range for a 32-bit integer";
    } else if (parseFiniteFloat(v.text)) {
      // The parsed number is not kept: the field setter parses `text` again when it writes.
      v.kind = FieldValue::Kind::Number;
    } else {
      return quoted(v.text) + " is not a number, true or false";
    }
    return "";
  }

  std::string single(ScriptCommand::Kind kind) {
    if (!count(2)) return usage_;
    cmd_.kind = kind;
    cmd_.target = std::string(word(1));
    return "";
  }

  std::string wait() {
    if (!count(2)) return usage_;
    cmd_.kind = ScriptCommand::Kind::Wait;
    auto s = parseFiniteFloat(word(1));
    if (!s || *s < 0.0f) return quoted(word(1)) + " is not a number of seconds";
    // Rounds to the nearest frame: with frames of 1/60 s, 0.5 gives 30 and 0.001 gives 0, a wait
    // that does nothing.
    const double frames = std::round(static_cast<double>(*s) / frameSeconds_);
    // Must come before the cast, since converting a double beyond the range of int is undefined.
    if (frames > std::numeric_limits<int>::max()) return quoted(word(1)) + " seconds is too long a wait";
    cmd_.frames = static_cast<int>(frames);
    return "";
  }

  std::string frames() {
    if (!count(2)) return usage_;
    cmd_.kind = ScriptCommand::Kind::Frames;
    auto n = parseInt32(word(1));
    if (!n || *n < 0) return quoted(word(1)) + " is not a number of frames";
    cmd_.frames = *n;
    return "";
  }

  std::string button() {
    if (!count(3)) return usage_;
    cmd_.kind = ScriptCommand::Kind::Button;
    cmd_.target = std::string(word(1));
    cmd_.member = std::string(word(2));
    return "";
  }

  std::string call() {
    if (!count(2) && !count(3)) return usage_;
    cmd_.kind = ScriptCommand::Kind::Call;
    if (!dotted(word(1))) return quoted(word(1)) + " is not CLASS.HANDLER";
    // Without N the argument stays empty, and the runner then passes 0.
    if (count(3)) {
      cmd_.argument = parseInt32(word(2));
      if (!cmd_.argument) return quoted(word(2)) + " is not a 32-bit integer";
    }
    return "";
  }

  std::string ad() {
    if (!count(2)) return usage_;
    cmd_.kind = ScriptCommand::Kind::Ad;
    const std::string_view w = word(1);
    if (w == "earned")
      cmd_.ad = AdOutcome::Earned;
    else if (w == "closed")
      cmd_.ad = AdOutcome::Closed;
    else if (w == "unavailable")
      cmd_.ad = AdOutcome::Unavailable;
    else
      return quoted(w) + " is not earned, closed or unavailable";
    return "";
  }

  std::string clock() {
    if (!count(2)) return usage_;
    cmd_.kind = ScriptCommand::Kind::Clock;
    auto t = parseDateTime(word(1));
    if (!t) return quoted(word(1)) + " is not a date and time YYYY-MM-DDTHH:MM:SS";
    cmd_.clock = *t;
    return "";
  }

  std::string device() {
    if (!count(2)) return usage_;
    cmd_.kind = ScriptCommand::Kind::Device;
    if (word(1) != "keys" && word(1) != "gamepad") return quoted(word(1)) + " is not keys or gamepad";
    cmd_.target = std::string(word(1));
    return "";
  }

  std::string_view line_;
  std::vector<Word> words_;
  float frameSeconds_;
  // Filled in as parsing goes, so it may be half set after a failure; parseScript discards it
  // then.
  ScriptCommand& cmd_;
  std::string usage_;
};

}  // namespace

// The number must span the whole text, so "12x" is refused, as is an empty text. from_chars skips
// no leading blanks and takes no plus sign, so "+5" fails too; a value beyond 32 bits comes back
// as an error code.
std::optional<int32_t> parseInt32(std::string_view text) {
  int32_t v = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  if (ec != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
  return v;
}

std::optional<float> parseFiniteFloat(std::string_view text) {
  float v = 0.0f;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  // from_chars reads "inf" and "nan" as valid floats, hence the extra test for a finite value.
  if (ec != std::errc() || end != text.data() + text.size() || text.empty() || !std::isfinite(v))
    return std::nullopt;
  return v;
}

namespace {

// parseInt32 alone would let a minus sign through: seconds of "-5" would pass the check in
// parseDateTime, which tests only the upper bound.
std::optional<int> digits(std::string_view s) {
  for (char c : s)
    if (c < '0' || c > '9') return std::nullopt;
  return parseInt32(s);
}

// `month` must be 1 to 12, as it indexes the table. Century years are leap only when divisible by
// 400: 2000 has a 29 February, 2100 does not.
int daysInMonth(int year, int month) {
  static constexpr int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  return month == 2 && leap ? 29 : days[month - 1];
}

}  // namespace

std::optional<LocalDateTime> parseDateTime(std::string_view s) {
  // The length is tested first, so the fixed offsets here and below all lie inside the text.
  if (s.size() != 19 || s[4] != '-' || s[7] != '-' || s[10] != 'T' || s[13] != ':' || s[16] != ':')
    return std::nullopt;
  auto year = digits(s.substr(0, 4)), month = digits(s.substr(5, 2)), day = digits(s.substr(8, 2));
  auto hour = digits(s.substr(11, 2)), minute = digits(s.substr(14, 2)), second = digits(s.substr(17, 2));
  if (!year || !month || !day || !hour || !minute || !second) return std::nullopt;
  // The month's range is tested before daysInMonth uses it; the short-circuit keeps a month of 0
  // or 13 away from the table.
  if (*year < 1970 || *month < 1 || *month > 12 || *day < 1 || *day > daysInMonth(*year, *month))
    return std::nullopt;
  if (*hour > 23 || *minute > 59 || *second > 59) return std::nullopt;
  return LocalDateTime{*year, *month, *day, *hour, *minute, *second};
}

bool parseScript(std::string_view text, const std::string& file, float frameSeconds, Script& out,
                 std::string& error) {
  out.file = file;
  // After a failure `out` still holds the commands before the bad line, so it is a complete script
  // only when the result is true.
  out.commands.clear();
  int lineNumber = 0;
  while (!text.empty() || lineNumber == 0) {
    ++lineNumber;
    const size_t newline = text.find('\n');
    const std::string_view raw = text.substr(0, newline);
    // A last line without a newline is taken whole, and emptying the text then ends the loop.
    text = newline == std::string_view::npos ? std::string_view() : text.substr(newline + 1);
    // The comment goes first so that the blanks before it are trimmed as well. This also applies
    // to preference texts: `pref string K a #b` stores "a".
    const std::string_view line = trim(stripComment(raw));
    if (line.empty()) continue;
    // A NUL would cut a file name or key short where the system reads it.
    if (line.find('\0') != std::string_view::npos) {
      error = file + ":" + std::to_string(lineNumber) + ": the line holds a NUL byte";
      return false;
    }
    ScriptCommand cmd;
    cmd.line = lineNumber;
    const std::string reason = LineParser(line, frameSeconds, cmd).parse();
    if (!reason.empty()) {
      error = file + ":" + std::to_string(lineNumber) + ": " + reason;
      return false;
    }
    out.commands.push_back(std::move(cmd));
  }
  return true;
}

}  // namespace rf
