#pragma once
#include <string>
#include <vector>

namespace rf {

struct FrameSummary {
  double median = 0, p95 = 0, p99 = 0, worst = 0;  // milliseconds
  double overBudgetShare = 0;                      // of frames over the budget, 0..1
};

// Nearest-rank percentiles of frame times in milliseconds.
FrameSummary summarize(std::vector<double> milliseconds, double budgetMs = 16.7);
std::string describe(const FrameSummary& s);

}  // namespace rf
