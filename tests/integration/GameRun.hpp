#pragma once
// Runs the built roadflick executable headless in a scratch directory, as a
// tester or CI would, and reads back the state dumps its scripts wrote.
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "tests/support/RunProgram.hpp"

namespace rf::test {

namespace fs = std::filesystem;
using Json = nlohmann::json;

// The race every race test starts from: time mode in the snow, level 4, car 2,
// a memory class that sends analytics (the splash would have stored it).
inline const char* const kTimeRaceInSnow =
    "pref int Mode 0\n"
    "pref int Env 1\n"
    "set Mainmenu.lvlnumber 4\n"
    "set Mainmenu.OnDisplayCar 2\n"
    "pref int RAMValue 4\n"
    "scene GPC\n";

// Past the 1 s loading cover the objective page stands at time scale 0; "start"
// plays the 10 s opening, then the race is live.
inline const char* const kStartAndDrive =
    "wait 1.5\n"
    "button GameManagerGP start\n"
    "wait 12\n";

// A scratch directory that is the run's working directory, home and data
// directory, so scripts name dumps by bare file names and no user file leaks in.
class GameRun : public TempDir {
 public:
  // The exit code and what the run printed.
  int code = -1;
  std::string out, err;

  // Runs `roadflick --headless --data-dir DATA ARGS...`; `data` names the data
  // directory inside the sandbox, so two runs can start from separate stores.
  int run(const std::vector<std::string>& args, const std::string& data = "data") {
    std::vector<std::string> argv = {RF_ROADFLICK_BINARY, "--headless", "--data-dir", path(data).string()};
    argv.insert(argv.end(), args.begin(), args.end());
    std::vector<std::string> env = {"HOME=" + root().string(), "XDG_CONFIG_HOME=" + file("config"),
                                    "XDG_DATA_HOME=" + file("xdg"), "PATH=/usr/bin:/bin"};
    ProgramRun r = runProgram(argv, env, *this, root().string());
    code = r.code;
    out = std::move(r.out);
    err = std::move(r.err);
    return code;
  }

  // Writes `script` and runs it with the given extra flags; fails the test on a non-zero exit.
  void script(const std::string& text, const std::vector<std::string>& flags = {}) {
    std::vector<std::string> args = {"--script", write("run.rfs", text)};
    args.insert(args.end(), flags.begin(), flags.end());
    run(args);
    ASSERT_EQ(code, 0) << err;
  }

  // A dump the run wrote; an empty object (and a failure) when it is missing or broken.
  Json dump(const std::string& name) const {
    const std::string text = readFile(path(name));
    Json j = Json::parse(text, nullptr, false);
    EXPECT_FALSE(text.empty() || j.is_discarded()) << "no readable dump " << name;
    return j.is_discarded() ? Json::object() : j;
  }
};

// The value at a JSON pointer ("/objects/GameManagerGP/showonce"); null, and a
// failure naming the path, when the dump has nothing there.
inline Json at(const Json& dump, const std::string& pointer) {
  const Json::json_pointer p(pointer);
  if (dump.contains(p)) return dump.at(p);
  ADD_FAILURE() << "the dump has no " << pointer;
  return nullptr;
}

// How often `item` appears in a JSON list of strings.
inline int count(const Json& list, const std::string& item) {
  int n = 0;
  if (list.is_array())
    for (const Json& s : list) n += s == item;
  return n;
}

}  // namespace rf::test
