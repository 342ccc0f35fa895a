/*
 * Works out where data and configuration live from the XDG values, the home directory and the
 * place of the executable.
 */
#include "app/Paths.hpp"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

namespace rf {

namespace fs = std::filesystem;

namespace {

std::string xdgPath(const char* xdgValue, const char* home, const char* fallbackBelowHome) {
  // "/data" gives "/data/roadflick". A null, empty or relative value falls through to the home
  // directory, or to the current one when home is null.
  if (xdgValue && fs::path(xdgValue).is_absolute()) return (fs::path(xdgValue) / "roadflick").string();
  return (fs::path(home ? home : ".") / fallbackBelowHome / "roadflick").string();
}

}  // namespace

std::string defaultDataDir(const char* xdgDataHome, const char* home) {
  return xdgPath(xdgDataHome, home, ".local/share");
}

std::string userConfigPath(const char* xdgConfigHome, const char* home) {
  return (fs::path(xdgPath(xdgConfigHome, home, ".config")) / "roadflick.toml").string();
}

std::string shippedConfigPath() {
  std::error_code ec;
  const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  if (!ec) {
    // An executable at /usr/bin/roadflick leads to /usr/share/roadflick/roadflick.toml.
    const fs::path installed = exe.parent_path().parent_path() / "share" / "roadflick" / "roadflick.toml";
    if (fs::exists(installed, ec)) return installed.string();
  }
#ifdef RF_SOURCE_CONFIG_DIR
  const fs::path source = fs::path(RF_SOURCE_CONFIG_DIR) / "roadflick.toml";
  if (fs::exists(source, ec)) return source.string();
#endif
  return "";
}

const char* homeDir() {
  if (const char* home = std::getenv("HOME"); home && *home) return home;
  // An unset or empty HOME ends up here. The result may be null and belongs to the C library, so
  // copy it before another user lookup.
  const passwd* pw = getpwuid(getuid());
  return pw ? pw->pw_dir : nullptr;
}

}  // namespace rf
