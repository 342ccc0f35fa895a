// Script lines that once crashed a race: extreme values set from outside must
// be taken without a crash or an out-of-bounds read (ASan checks the latter).
#include <gtest/gtest.h>

#include <string>

#include "tests/stress/StressRun.hpp"
#include "tests/support/CaseName.hpp"

namespace rf {
namespace {

using test::StressRun;

const char* const kDesertRace =
    "pref int Mode 0\npref int Env 0\nset Mainmenu.lvlnumber 2\nscene GPC\nwait 1.5\nbutton GameManagerGP "
    "start\nwait 12\n";

struct Fault {
  const char* name;
  const char* lines;  // after the race is live
};

void PrintTo(const Fault& c, std::ostream* os) { *os << c.name; }

class KnownFaults : public ::testing::TestWithParam<Fault> {};

TEST_P(KnownFaults, ARaceTakesItOnSeedsThatOnceCrashed) {
  for (const char* seed : {"1", "3", "8"}) {
    StressRun r;
    const std::string script =
        r.write("f.rfs", std::string(kDesertRace) + GetParam().lines + "wait 20\ndump d.json\n");
    const auto run = r.run({"--seed", seed, "--script", script});
    EXPECT_EQ(run.code, 0) << "seed " << seed << ": " << run.err;
    EXPECT_TRUE(r.dump("d.json").contains("player")) << "seed " << seed;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Scripts, KnownFaults,
    ::testing::Values(
        Fault{"SpeedPastTheRangeOfLongLong", "set PlayerMove.currentSpeed 5e18\nframes 3\n"},
        Fault{"LargestFloatSpeed", "set PlayerMove.currentSpeed 3.4e38\nset PlayerMove.maxSpeed 3.4e38\n"},
        Fault{"SnowSwitchedOnInTheDesert", "set Track_Genrator.isSnow true\n"},
        Fault{"SetIndexOutsideTheSets", "set Track_Genrator.RandomFromTwoEmpty 2147483647\n"},
        Fault{"LowestLevelNumber", "set Mainmenu.lvlnumber -2147483648\nbutton GameManagerGP restart\n"}),
    test::byName);

}  // namespace
}  // namespace rf
