#pragma once
#include <functional>
#include <iosfwd>
#include <string>

#include "engine/automation/Script.hpp"
#include "engine/automation/StateDump.hpp"

namespace rf {

class World;

// Runs a parsed script against a world. The world's services (preference store,
// platform) and the game's hooks are what the commands change; `step` advances one
// frame of the given real time (the shell's frame: world, then end-of-frame work).
class ScriptRunner {
 public:
  struct Result {
    bool ok = true;
    std::string error;  // "FILE:LINE: reason" when !ok
    bool quit = false;  // the game asked to quit; the rest of the script was skipped
  };

  ScriptRunner(World& world, std::function<void(float)> step, float frameSeconds = 1.0f / 60.0f);

  // Called by `screenshot FILE`; without it the command only notes that it was skipped.
  // It returns false when the file could not be written, which fails the script.
  std::function<bool(const std::string&)> screenshotHook;
  // Called by `ad`: the game's rewarded-video service takes the outcome. Without
  // it the command fails, as a run with no such service cannot honour it.
  std::function<void(AdOutcome)> adHook;
  // Passed to every `dump`.
  DumpSections gameSections;
  // One-line notes (skipped screenshots, an early quit).
  std::ostream* notes;

  Result run(const Script& script);
  // Advances whole frames, stopping early if the game quits.
  void frames(int count);

 private:
  std::string execute(const ScriptCommand& cmd);
  std::string pref(const ScriptCommand& cmd);
  std::string set(const ScriptCommand& cmd);
  std::string scene(const ScriptCommand& cmd);
  std::string button(const ScriptCommand& cmd);
  std::string press(const ScriptCommand& cmd);
  std::string call(const ScriptCommand& cmd);
  std::string ad(const ScriptCommand& cmd);
  std::string clock(const ScriptCommand& cmd);
  void device(const ScriptCommand& cmd);
  std::string screenshot(const ScriptCommand& cmd);
  std::string dump(const ScriptCommand& cmd);
  bool quitRequested() const;

  World& world_;
  std::function<void(float)> step_;
  float frameSeconds_;
};

}  // namespace rf
