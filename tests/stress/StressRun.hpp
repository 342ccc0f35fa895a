#pragma once
// Runs the built game headless in a scratch directory that is its home, with
// an optional user configuration and, for file-mode cases, as an
// unprivileged user (root would read a file of mode 0000).
#include <unistd.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "tests/support/RunProgram.hpp"

namespace rf::test {

using Json = nlohmann::json;

class StressRun : public TempDir {
 public:
  StressRun() { std::filesystem::permissions(root(), std::filesystem::perms::all); }

  std::string data() const { return file("data"); }
  void userConfig(const std::string& toml) const {
    std::filesystem::create_directories(path("config/roadflick"));
    TempDir::write("config/roadflick/roadflick.toml", toml);
  }
  std::vector<std::string> env() const {
    return {"HOME=" + root().string(), "XDG_CONFIG_HOME=" + file("config"), "PATH=/usr/bin:/bin"};
  }
  // `roadflick --headless --data-dir DATA ARGS...`.
  ProgramRun run(const std::vector<std::string>& args, bool unprivileged = false) const {
    std::vector<std::string> argv;
    if (unprivileged && geteuid() == 0)
      argv = {"/usr/bin/setpriv", "--reuid=65534", "--regid=65534", "--clear-groups"};
    argv.insert(argv.end(), {RF_ROADFLICK_BINARY, "--headless", "--data-dir", data()});
    argv.insert(argv.end(), args.begin(), args.end());
    return runProgram(argv, env(), *this, root().string());
  }
  Json dump(const std::string& name) const {
    Json j = Json::parse(readFile(path(name)), nullptr, false);
    return j.is_discarded() ? Json::object() : j;
  }
};

// Whether the unprivileged user can run the binary at all (it cannot when the
// checkout lies in a folder only root may enter).
inline bool unprivilegedCanRun() {
  if (geteuid() != 0) return true;
  StressRun probe;
  return probe.run({"--version"}, true).code == 0;
}

}  // namespace rf::test
