#pragma once
#include <string>

namespace rf {

// $XDG_DATA_HOME/roadflick, else $HOME/.local/share/roadflick. Empty or
// relative XDG values are ignored, as the XDG rules ask.
std::string defaultDataDir(const char* xdgDataHome, const char* home);
// $XDG_CONFIG_HOME/roadflick/roadflick.toml, else $HOME/.config/roadflick/roadflick.toml.
std::string userConfigPath(const char* xdgConfigHome, const char* home);
// The configuration that ships with the game: beside an installed executable
// (../share/roadflick/) or in the source tree of a build. Empty when neither exists.
std::string shippedConfigPath();
// The home directory from $HOME, else from the user database.
const char* homeDir();

}  // namespace rf
