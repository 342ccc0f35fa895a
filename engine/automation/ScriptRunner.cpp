/*
 * Carries out parsed commands in order against a live world, through its services, its running
 * behaviours and the hooks set on the runner. run() checks for a quit before each command, hands
 * it to execute(), and stops at the first non-empty reason, which it prefixes with file and line.
 * Only `wait`, `frames` and `scene` step the world; the other commands act between two frames, so
 * their effects on the game may need a following wait to show.
 */
#include "engine/automation/ScriptRunner.hpp"

#include <iostream>

#include "engine/automation/Fields.hpp"
#include "engine/automation/Services.hpp"
#include "engine/core/Behaviour.hpp"
#include "engine/core/World.hpp"
#include "engine/platform/InputPrompts.hpp"
#include "engine/platform/Platform.hpp"
#include "engine/prefs/PrefStore.hpp"
#include "engine/ui/UiSystem.hpp"

namespace rf {

// The world is held by reference and must outlive the runner. `notes` may be pointed at another
// stream but not at null, as run() writes to it unchecked.
ScriptRunner::ScriptRunner(World& world, std::function<void(float)> step, float frameSeconds)
    : notes(&std::cerr), world_(world), step_(std::move(step)), frameSeconds_(frameSeconds) {}

ScriptRunner::Result ScriptRunner::run(const Script& script) {
  Result result;
  for (const ScriptCommand& cmd : script.commands) {
    const std::string where = script.file + ":" + std::to_string(cmd.line) + ": ";
    // Asked before a command, not after, so a quit during the last one leaves `quit` false. A quit
    // is not a failure: `ok` stays true.
    if (quitRequested()) {
      *notes << where << "the game has quit; the rest of the script is skipped\n";
      result.quit = true;
      return result;
    }
    // Skipping here keeps the script going with `ok` still true. It also guards screenshot(),
    // which calls the hook unchecked, and an empty std::function throws when called.
    if (cmd.kind == ScriptCommand::Kind::Screenshot && !screenshotHook) {
      *notes << where << "no screenshot in a headless run (" << cmd.target << ")\n";
      continue;
    }
    if (std::string reason = execute(cmd); !reason.empty()) {
      result.ok = false;
      result.error = where + reason;
      return result;
    }
  }
  return result;
}

void ScriptRunner::frames(int count) {
  // The quit test comes before each step, so no frame runs after the one in which the game quit.
  for (int i = 0; i < count && !quitRequested(); ++i) step_(frameSeconds_);
}

bool ScriptRunner::quitRequested() const {
  const Platform* platform = world_.service<Platform>();
  // A world without a Platform counts as never having quit.
  return platform && platform->quitRequested();
}

std::string ScriptRunner::execute(const ScriptCommand& cmd) {
  using K = ScriptCommand::Kind;
  switch (cmd.kind) {
    case K::PrefInt:
    case K::PrefFloat:
    case K::PrefString:
      return pref(cmd);
    case K::Set:
      return set(cmd);
    case K::Scene:
      return scene(cmd);
    case K::Wait:
    case K::Frames:
      frames(cmd.frames);
      return "";
    case K::Button:
      return button(cmd);
    case K::Press:
      return press(cmd);
    case K::Call:
      return call(cmd);
    case K::Ad:
      return ad(cmd);
    case K::Clock:
      return clock(cmd);
    case K::Device:
      device(cmd);
      return "";
    case K::Screenshot:
      return screenshot(cmd);
    case K::Dump:
      return dump(cmd);
  }
  // The switch has no default case, so a compiler that checks enum switches can point out a Kind
  // added without a branch.
  return "";
}

std::string ScriptRunner::pref(const ScriptCommand& cmd) {
  PrefStore* prefs = world_.service<PrefStore>();
  if (!prefs) return "this run has no preference store";
  if (cmd.kind == ScriptCommand::Kind::PrefInt)
    prefs->setInt(cmd.target, cmd.intValue);
  else if (cmd.kind == ScriptCommand::Kind::PrefFloat)
    prefs->setFloat(cmd.target, cmd.floatValue);
  else
    prefs->setString(cmd.target, cmd.text);
  return "";
}

std::string ScriptRunner::set(const ScriptCommand& cmd) {
  const std::string fullName = cmd.target + "." + cmd.member;
  // A static of the full dotted name takes precedence. Once found it ends the search even if the
  // value does not fit, so that error is what the script reports.
  if (SetResult r = setStaticField(fullName, cmd.value); r.found) return r.error;
  Behaviour* b = findRunning(world_, cmd.target);
  if (!b) return "no static field " + fullName + " and no running " + cmd.target;
  SetResult r = setBehaviourField(*b, cmd.member, cmd.value, fullName);
  if (!r.found) return cmd.target + " has no field " + cmd.member;
  return r.error;
}

// The change happens at the end of the next frame; the frame after it starts
// the new scene's behaviours and runs their first step.
std::string ScriptRunner::scene(const ScriptCommand& cmd) {
  if (!world_.hasScene(cmd.target)) return "no scene named '" + cmd.target + "'";
  world_.loadScene(cmd.target);
  frames(2);
  return "";
}

std::string ScriptRunner::button(const ScriptCommand& cmd) {
  Behaviour* b = findRunning(world_, cmd.target);
  if (!b) return "no running " + cmd.target;
  const auto& commands = b->commandHandlers();
  if (commands.empty()) return cmd.target + " has no command handler";
  // The script gives a word but no handler name, so the choice must be unambiguous; the error
  // lists the candidates.
  if (commands.size() > 1) {
    std::string names;
    for (const auto& [name, fn] : commands) names += (names.empty() ? "" : ", ") + name;
    return cmd.target + " has several command handlers (" + names + ")";
  }
  const std::string& handler = commands.begin()->first;
  // Checked before the call, so a mistyped word fails the script with a reason.
  if (!b->knowsCommandWord(handler, cmd.member))
    return cmd.target + " has no command word '" + cmd.member + "'";
  b->callCommand(handler, cmd.member);
  return "";
}

// A screen without a command handler (a stand-in page, a dialog) is driven by
// its buttons: press and release the topmost shown one of that name, as a bound
// key would, so a hidden or disabled button cannot be clicked by a script either.
std::string ScriptRunner::press(const ScriptCommand& cmd) {
  UiSystem* ui = world_.service<UiSystem>();
  if (!ui) return "this run has no user interface";
  const std::vector<Button*> shown = ui->visibleButtons();
  // Walked from the back, because the topmost button comes last in the list.
  for (auto it = shown.rbegin(); it != shown.rend(); ++it) {
    if ((*it)->gameObject().name() != cmd.target) continue;
    UiSystem::press(**it);
    UiSystem::release(**it, true);
    // `shown` is not touched after the click, which may run game code that changes the buttons.
    return "";
  }
  return "no button '" + cmd.target + "' on screen";
}

std::string ScriptRunner::call(const ScriptCommand& cmd) {
  Behaviour* b = findRunning(world_, cmd.target);
  if (!b) return "no running " + cmd.target;
  // A missing N becomes 0, so the handler cannot tell `call A.B` from `call A.B 0`.
  if (!b->callHandler(cmd.member, cmd.argument.value_or(0)))
    return cmd.target + " has no handler " + cmd.member;
  return "";
}

std::string ScriptRunner::ad(const ScriptCommand& cmd) {
  if (!adHook) return "this run has no rewarded-video service";
  adHook(cmd.ad);
  return "";
}

std::string ScriptRunner::clock(const ScriptCommand& cmd) {
  Platform* platform = world_.service<Platform>();
  if (!platform) return "this run has no device clock";
  platform->setClock(cmd.clock);
  return "";
}

void ScriptRunner::device(const ScriptCommand& cmd) {
  // Without a prompts service this does nothing and the script goes on, unlike `clock`, which
  // fails without its service. The parser admits only "keys" and "gamepad", so anything else here
  // means keys.
  if (InputPrompts* prompts = world_.service<InputPrompts>())
    prompts->setDevice(cmd.target == "gamepad" ? InputPrompts::Device::Gamepad : InputPrompts::Device::Keys);
}

std::string ScriptRunner::screenshot(const ScriptCommand& cmd) {
  if (!screenshotHook(cmd.target)) return "cannot write screenshot '" + cmd.target + "'";
  return "";
}

std::string ScriptRunner::dump(const ScriptCommand& cmd) {
  // A failed write ends the script, so later commands do not run.
  if (!writeStateDump(world_, cmd.target, gameSections)) return "cannot write '" + cmd.target + "'";
  return "";
}

}  // namespace rf
