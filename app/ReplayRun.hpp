#pragma once
#include <string>

#include "app/Run.hpp"
#include "engine/config/Config.hpp"

namespace rf {

// Plays the replay at `path`: headless to its end, then
// the state dump; or in the window with its controls. Returns the exit code;
// a file that cannot be played gives its reason on stderr and code 2.
// `back` tells whether the player left the window replay with its back control.
int runReplay(const Options& options, const std::string& path, DesktopRunner desktop, Config config,
              bool* back = nullptr);

}  // namespace rf
