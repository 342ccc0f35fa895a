// Every saved key at and past the edges of what the game writes, as a damaged
// or hand-edited store would hold it: every menu page opens with it, a race
// starts with it and the autopilot drives, with no crash (and, under ASan, no
// bad read).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/stress/StressRun.hpp"
#include "tests/support/CaseName.hpp"
#include "tests/support/SavedKeyRanges.hpp"

namespace rf {
namespace {

using test::StressRun;

struct Stored {
  std::string name;  // for the test's name
  std::string prefLine;
};

void PrintTo(const Stored& c, std::ostream* os) { *os << c.name; }

std::vector<Stored> storedValues() {
  std::vector<Stored> out;
  for (const auto& k : test::savedIntKeys())
    for (int32_t v : test::edgeValues(k.largest))
      out.push_back(
          {test::caseName(k.key, "_", v), "pref int " + std::string(k.key) + " " + std::to_string(v)});
  const char* const shapes[] = {"empty", "tenThousand", "notUtf8"};
  for (const char* key : test::savedStringKeys()) {
    const std::vector<std::string> strings = test::edgeStrings();
    for (size_t i = 0; i < strings.size(); ++i)
      out.push_back(
          {test::caseName(key, "_", shapes[i]), "pref string " + std::string(key) + " " + strings[i]});
  }
  return out;
}

// Every page of the menu, opened as a player opens it: first back to the main
// page whatever the stored values opened (the profile page at a first start,
// a level grid after a skip), then each page and back. The mode and road
// buttons overwrite the stored mode and road, so the value is stored again.
std::string menuTour(const std::string& prefLine) {
  return prefLine +
         "\nscene MainMenu\nwait 1.5\n"
         "call Mainmenu.doneButton\n"
         "button Mainmenu levelsback\nbutton Mainmenu environmentback\n"
         "button Mainmenu modesback\nbutton Mainmenu carselectionback\nwait 0.5\n"
         "press PlayButton\nwait 0.5\n"      // the garage
         "press SelectButton\nwait 0.5\n"    // the modes
         "press TimeModeButton\nwait 0.5\n"  // the roads
         "press DesertButton\nwait 0.5\n"    // time mode's levels
         "press BackButton\npress BackButton\nwait 0.5\n"
         "press FuelModeButton\nwait 0.5\npress SnowButton\nwait 0.5\n"  // fuel mode's levels
         "press BackButton\npress BackButton\npress BackButton\npress BackButton\n" +
         prefLine +
         "\nwait 0.5\n"
         "press DailyRewardButton\nwait 0.5\npress BackButton\n"
         "press SettingsButton\nwait 0.5\npress BackButton\n"
         "press RecordsButton\nwait 0.5\npress BackButton\n"
         // Last: closing the profile page saves the name the field holds.
         "press ProfileButton\nwait 0.5\ncall Mainmenu.doneButton\nwait 0.5\n";
}

class OutOfRange : public ::testing::TestWithParam<Stored> {};

TEST_P(OutOfRange, EveryMenuPageOpensThenARaceStartsAndTheAutopilotDrives) {
  StressRun r;
  const auto tour = r.run({"--script", r.write("menu.rfs", menuTour(GetParam().prefLine))});
  EXPECT_EQ(tour.code, 0) << tour.err;
  EXPECT_EQ(tour.err.find("runtime error"), std::string::npos) << tour.err;
  // Stored before the menu starts, as a damaged store would hand it over, and
  // again before the race: the autopilot's way through the menu sets the mode.
  const std::string script =
      r.write("o.rfs", GetParam().prefLine + "\nscene MainMenu\nwait 3\n" + GetParam().prefLine +
                           "\nset Mainmenu.lvlnumber 3\nscene GPC\nwait 40\ndump d.json\n");
  const auto run = r.run({"--autopilot", "--script", script});
  EXPECT_EQ(run.code, 0) << run.err;
  EXPECT_EQ(run.err.find("runtime error"), std::string::npos) << run.err;
}

INSTANTIATE_TEST_SUITE_P(SavedKeys, OutOfRange, ::testing::ValuesIn(storedValues()), test::byName);

}  // namespace
}  // namespace rf
