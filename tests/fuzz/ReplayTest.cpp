// The fuzzers' seed corpus and every input that once made one fail, run
// through the same entry points in the ordinary and the sanitizer builds.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <ostream>
#include <string>

#include "fuzz/FuzzTargets.hpp"
#include "tests/support/CaseName.hpp"
#include "tests/support/TempDir.hpp"

namespace rf {
namespace {

namespace fs = std::filesystem;

struct Target {
  const char* name;
  std::function<int(const uint8_t*, size_t)> run;
  friend void PrintTo(const Target& t, std::ostream* os) { *os << t.name; }
};

class FuzzReplay : public ::testing::TestWithParam<Target> {};

TEST_P(FuzzReplay, EveryKeptInputRunsClean) {
  int inputs = 0;
  for (const char* kind : {"corpus", "regressions"}) {
    const fs::path dir = fs::path(RF_FUZZ_DIR) / kind / GetParam().name;
    if (!fs::is_directory(dir)) continue;
    for (const auto& entry : fs::directory_iterator(dir)) {
      const std::string bytes = test::readFile(entry.path());
      SCOPED_TRACE(entry.path().string());
      EXPECT_EQ(GetParam().run(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()), 0);
      ++inputs;
    }
  }
  EXPECT_GT(inputs, 0) << "no seed inputs for " << GetParam().name;
  // Nothing at all is an input too.
  EXPECT_EQ(GetParam().run(nullptr, 0), 0);
}

INSTANTIATE_TEST_SUITE_P(Targets, FuzzReplay,
                         ::testing::Values(Target{"script_parse", fuzz::scriptParse},
                                           Target{"config_load", fuzz::configLoad},
                                           Target{"pref_reader", fuzz::prefReader},
                                           Target{"script_run", fuzz::scriptRun}),
                         test::byName);

}  // namespace
}  // namespace rf
