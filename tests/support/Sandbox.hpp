#pragma once
#include <string>
#include <vector>

#include "tests/support/RunProgram.hpp"

namespace rf::test {

// A scratch directory that also serves as the run's home, so no user file leaks in.
class Sandbox : public TempDir {
 public:
  std::filesystem::path write(const std::string& name, const std::string& text) const {
    return TempDir::write(name, text);
  }

  using Run = ProgramRun;
  // Runs the binary with an argument vector (no shell) and the sandbox as HOME.
  Run run(const std::vector<std::string>& args, const std::vector<std::string>& extraEnv = {}) const {
    std::vector<std::string> env = {"HOME=" + root().string(), "XDG_CONFIG_HOME=" + file("config"),
                                    "PATH=/usr/bin:/bin"};
    env.insert(env.end(), extraEnv.begin(), extraEnv.end());
    std::vector<std::string> argv = {RF_ROADFLICK_BINARY};
    argv.insert(argv.end(), args.begin(), args.end());
    return runProgram(argv, env, *this);
  }
};

}  // namespace rf::test
