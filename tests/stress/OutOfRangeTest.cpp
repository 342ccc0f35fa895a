// Every saved key at and past the edges of what the game writes, as a damaged
// or hand-edited store would hold it: the menu and a race start with it and
// the autopilot drives, with no crash (and, under ASan, no bad read).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/stress/StressRun.hpp"
#include "tests/support/SavedKeyRanges.hpp"

namespace rf {
namespace {

using test::StressRun;

struct Stored {
  std::string name;  // for the test's name
  std::string prefLine;
};

std::string safeName(std::string s) {
  for (char& c : s)
    if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
  return s;
}

std::vector<Stored> storedValues() {
  std::vector<Stored> out;
  for (const auto& k : test::savedIntKeys())
    for (int32_t v : test::edgeValues(k.largest))
      out.push_back({safeName(std::string(k.key) + "_" +
                              (v < 0 ? "minus" + std::to_string(-int64_t{v}) : std::to_string(v))),
                     "pref int " + std::string(k.key) + " " + std::to_string(v)});
  const char* const shapes[] = {"empty", "tenThousand", "notUtf8"};
  for (const char* key : test::savedStringKeys()) {
    const std::vector<std::string> strings = test::edgeStrings();
    for (size_t i = 0; i < strings.size(); ++i)
      out.push_back({safeName(std::string(key) + "_" + shapes[i]),
                     "pref string " + std::string(key) + " " + strings[i]});
  }
  return out;
}

class OutOfRange : public ::testing::TestWithParam<Stored> {};

TEST_P(OutOfRange, TheMenuAndARaceStartAndTheAutopilotDrives) {
  StressRun r;
  // Stored before the menu starts, as a damaged store would hand it over.
  const std::string script =
      r.write("o.rfs", GetParam().prefLine +
                           "\nscene MainMenu\nwait 3\n"
                           "set Mainmenu.lvlnumber 3\nscene GPC\nwait 40\ndump d.json\n");
  const auto run = r.run({"--autopilot", "--script", script});
  EXPECT_EQ(run.code, 0) << run.err;
  EXPECT_EQ(run.err.find("runtime error"), std::string::npos) << run.err;
}

INSTANTIATE_TEST_SUITE_P(SavedKeys, OutOfRange, ::testing::ValuesIn(storedValues()),
                         [](const auto& param) { return param.param.name; });

}  // namespace
}  // namespace rf
