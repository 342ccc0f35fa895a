// Case names built from a case's data: GoogleTest refuses a name with any other
// character than letters, digits and underscores, and two cases of one suite
// that clean to the same name.
#include <gtest/gtest.h>

#include "tests/support/CaseName.hpp"

namespace rf::test {
namespace {

struct Cleaning {
  const char* text;
  const char* name;
};

void PrintTo(const Cleaning& c, std::ostream* os) { *os << '"' << c.text << '"'; }

class CleanCaseName : public ::testing::TestWithParam<Cleaning> {};

TEST_P(CleanCaseName, KeepsWhatGoogleTestTakesAndTellsNumbersApart) {
  EXPECT_EQ(cleanCaseName(GetParam().text), GetParam().name);
}

INSTANTIATE_TEST_SUITE_P(Texts, CleanCaseName,
                         ::testing::Values(Cleaning{"engine/core/World.hpp", "engine_core_World_hpp"},
                                           Cleaning{"config_load", "config_load"},
                                           Cleaning{"_date_minus1", "_date_minus1"},
                                           Cleaning{"(0, -180, 0)", "0_Minus180_0"},
                                           Cleaning{"3.5 to 35", "3p5_to_35"}, Cleaning{"-3.5", "Minus3p5"},
                                           Cleaning{"a-b.c", "a_b_c"}, Cleaning{"a / _b", "a_b"},
                                           Cleaning{"", "Unnamed"}, Cleaning{"--", "Unnamed"}),
                         numberedBy(&Cleaning::name));

TEST(CaseName, StreamsEachPartBeforeCleaning) {
  EXPECT_EQ(caseName("From", -3, "To", 2.5f), "FromMinus3To2p5");
  EXPECT_EQ(caseName("Level", 60000.0f), "Level60000");
}

}  // namespace
}  // namespace rf::test
