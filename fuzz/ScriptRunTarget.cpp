/*
 * Turns the fuzzer's bytes into a race and up to 48 script commands, and runs them on a headless
 * app. Commands are made one at a time from the live world, so a field is chosen among those that
 * exist at that moment. The runner advances the app through a callback that enforces one frame
 * budget for the whole input. There are no checks of results here: a run fails only by crashing or
 * hanging.
 */
#include <spdlog/spdlog.h>

#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include "app/App.hpp"
#include "app/ConfigRulesShipped.hpp"
#include "app/Launch.hpp"
#include "app/Paths.hpp"
#include "engine/automation/ScriptRunner.hpp"
#include "engine/core/Behaviour.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Reflect.hpp"
#include "engine/core/StaticState.hpp"
#include "fuzz/ByteReader.hpp"
#include "fuzz/FuzzTargets.hpp"
#include "tests/support/SavedKeyRanges.hpp"

namespace rf::fuzz {

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kFrameBudget = 900;  // per input: keeps one run well under a second
constexpr int kCommands = 48;

// One field as a Set command names it: owner becomes the target, name the member.
struct Settable {
  std::string owner, name;
  FieldValue::Kind kind;
};

// The number and flag fields that `set` can reach right now.
class SettableFields : public NumberFieldVisitor {
 public:
  using NumberFieldVisitor::field;
  // Set before each reflect call, because a visited field brings only its own name.
  std::string owner;
  std::vector<Settable> found;
  void field(std::string_view n, int&) override { add(n, FieldValue::Kind::Integer); }
  void field(std::string_view n, float&) override { add(n, FieldValue::Kind::Number); }
  void field(std::string_view n, bool&) override { add(n, FieldValue::Kind::Flag); }

 private:
  void add(std::string_view n, FieldValue::Kind kind) { found.push_back({owner, std::string(n), kind}); }
};

std::vector<Settable> settable(World& world) {
  SettableFields v;
  StaticState::visit(v);  // statics carry their class in the name
  // Runs while the list holds only statics, so component fields added later are not split. "A.b"
  // gives owner "A" and name "b"; a name without a dot becomes both owner and name, since npos + 1
  // wraps to 0.
  for (Settable& s : v.found) {
    const size_t dot = s.name.find('.');
    s.owner = s.name.substr(0, dot);
    s.name = s.name.substr(dot + 1);
  }
  for (const auto& object : world.objects()) {
    if (object->isDestroyed() || !object->activeInScene()) continue;
    for (const auto& component : object->components())
      if (auto* b = dynamic_cast<Behaviour*>(component.get())) {
        // Two components of one type list their fields twice, which only makes those fields
        // likelier to be picked.
        v.owner = std::string(b->typeName());
        b->reflect(v);
      }
  }
  return v.found;
}

// Values at the edges: what a script may write into a field.
FieldValue extreme(ByteReader& in, FieldValue::Kind kind) {
  FieldValue v;
  v.kind = kind;
  if (kind == FieldValue::Kind::Flag) {
    // The low bit decides: byte 5 gives true, byte 4 false.
    v.flag = in.byte() & 1;
    v.text = v.flag ? "true" : "false";
    return v;
  }
  if (kind == FieldValue::Kind::Integer) {
    static const std::vector<int64_t> ints = {0,
                                              1,
                                              -1,
                                              2,
                                              3,
                                              5,
                                              6,
                                              29,
                                              30,
                                              31,
                                              100,
                                              1000,
                                              -1000,
                                              std::numeric_limits<int32_t>::max(),
                                              std::numeric_limits<int32_t>::min()};
    v.integer = in.from(ints);
    v.text = std::to_string(v.integer);
    return v;
  }
  // Numbers are set as text only. 3.4e38 lies just under the largest float, 1e-45 rounds to the
  // smallest one above zero, and 2147483648 is one more than a 32-bit int holds.
  static const std::vector<std::string> numbers = {"0",    "-0",     "1e-30",   "-1",    "0.5",
                                                   "150",  "1e9",    "-1e9",    "5e18",  "-5e18",
                                                   "1e30", "3.4e38", "-3.4e38", "1e-45", "2147483648"};
  v.text = in.from(numbers);
  return v;
}

ScriptCommand nextCommand(ByteReader& in, World& world) {
  ScriptCommand c;
  // Choice 4, and choice 0 when no field can be set, fall through to a Frames command at the end.
  // If the bytes run out inside a command, the remaining picks are 0 and take the first entry.
  switch (in.pick(5)) {
    case 0: {
      const std::vector<Settable> fields = settable(world);
      if (fields.empty()) break;
      const Settable& f = in.from(fields);
      c.kind = ScriptCommand::Kind::Set;
      c.target = f.owner;
      c.member = f.name;
      c.value = extreme(in, f.kind);
      return c;
    }
    case 1: {
      const auto& key = in.from(test::savedIntKeys());
      c.kind = ScriptCommand::Kind::PrefInt;
      c.target = key.key;
      c.intValue = in.from(test::edgeValues(key.largest));
      return c;
    }
    case 2: {
      // Picked without a look at the page shown, so an answer can arrive when nothing asked for
      // it.
      static const std::vector<std::string> words = {
          "pause",      "resume",     "restart",    "home",      "next",   "start",     "maybelater",
          "wvgivetime", "wvgivefuel", "wvgivelife", "givecoins", "giveup", "skiplevel", "rateus"};
      c.kind = ScriptCommand::Kind::Button;
      c.target = "GameManagerGP";
      c.member = in.from(words);
      return c;
    }
    case 3: {
      c.kind = ScriptCommand::Kind::PrefString;
      c.target = in.from(test::savedStringKeys());
      c.text = in.from(test::edgeStrings());
      return c;
    }
    default:
      break;
  }
  c.kind = ScriptCommand::Kind::Frames;
  // From 1 to 120 frames, so the command always asks for at least one.
  c.frames = 1 + static_cast<int>(in.pick(120));
  return c;
}

Config shippedConfig() {
  Config config;
  config.setRules(gameConfigRules());
  config.load(shippedConfigPath());
  return config;
}

}  // namespace

int scriptRun(const uint8_t* data, size_t size) {
  static const bool quiet = [] {
    spdlog::set_level(spdlog::level::off);
    return true;
  }();
  (void)quiet;
  ByteReader in(data, size);
  // Preferences live in memory and the app is built anew, so neither carries over to the next
  // input.
  App app(in.byte(), makeMemoryPrefStore(), std::make_unique<HeadlessPlatform>(), shippedConfig());
  Options o;
  // A braced list is evaluated left to right, so the same bytes give the same race. The third
  // value runs from 1 to 30.
  o.race = RaceChoice{static_cast<int>(in.pick(3)), static_cast<int>(in.pick(3)),
                      1 + static_cast<int>(in.pick(30)), static_cast<int>(in.pick(6))};
  // A start that is refused is a valid outcome, not a failure.
  if (!startScene(app, o).empty()) return 0;
  int framesLeft = kFrameBudget;
  ScriptRunner runner(
      app.world,
      [&](float s) {
        // Past the budget the callback returns without stepping, so a long command still ends
        // quickly. The count keeps falling: after 960 calls, 900 have stepped the app and
        // framesLeft is -60.
        if (framesLeft-- > 0) app.step(s);
      },
      kFrame);
  std::ostringstream notes;
  runner.notes = &notes;
  for (int i = 0; i < kCommands && framesLeft > 0 && !in.empty(); ++i) {
    Script one;
    one.file = "fuzz";
    // Each command is a script of its own, so the next one can be chosen from the world this one
    // leaves behind.
    one.commands.push_back(nextCommand(in, app.world));
    one.commands.back().line = i + 1;
    (void)runner.run(one);  // a refused command is fine; a crash is not
  }
  // Lets the last command's effects play out for up to 60 frames: 500 left gives 60, 25 gives 25,
  // and -60 gives 0.
  runner.frames(std::max(framesLeft, 0) > 60 ? 60 : std::max(framesLeft, 0));
  return 0;
}

}  // namespace rf::fuzz
