#include <gtest/gtest.h>

#include "app/desktop/FrameStats.hpp"

namespace rf {
namespace {

TEST(FrameStats, NearestRankPercentilesAndTheShareOverBudget) {
  std::vector<double> ms;
  for (int i = 1; i <= 100; ++i) ms.push_back(i);  // 1..100 ms, shuffled order does not matter
  std::reverse(ms.begin(), ms.end());
  const FrameSummary s = summarize(ms, 16.7);
  EXPECT_EQ(s.median, 50);
  EXPECT_EQ(s.p95, 95);
  EXPECT_EQ(s.p99, 99);
  EXPECT_EQ(s.worst, 100);
  EXPECT_DOUBLE_EQ(s.overBudgetShare, 0.84);
}

TEST(FrameStats, SmallAndEmptyRuns) {
  const FrameSummary one = summarize({7.0});
  EXPECT_EQ(one.median, 7);
  EXPECT_EQ(one.p99, 7);
  EXPECT_EQ(one.overBudgetShare, 0);
  const FrameSummary none = summarize({});
  EXPECT_EQ(none.median, 0);
  EXPECT_EQ(none.overBudgetShare, 0);
  EXPECT_NE(describe(one).find("median 7.00 ms"), std::string::npos);
}

}  // namespace
}  // namespace rf
