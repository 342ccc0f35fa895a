#include <string>
#include <string_view>

#include "engine/automation/Script.hpp"
#include "fuzz/FuzzTargets.hpp"

namespace rf::fuzz {

int scriptParse(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  Script script;
  std::string error;
  const bool ok = parseScript(text, "fuzz.rfs", 1.0f / 60.0f, script, error);
  // A refused script always says where; an accepted one has a line per command.
  if (!ok && error.rfind("fuzz.rfs:", 0) != 0) __builtin_trap();
  for (const ScriptCommand& c : script.commands)
    if (c.line < 1 || c.frames < 0) __builtin_trap();
  return 0;
}

}  // namespace rf::fuzz
