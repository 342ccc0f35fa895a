#include "app/desktop/FrameStats.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace rf {

namespace {

double percentile(const std::vector<double>& sorted, double p) {
  if (sorted.empty()) return 0.0;
  const auto rank = static_cast<size_t>(std::ceil(p * static_cast<double>(sorted.size())));
  return sorted[std::clamp<size_t>(rank, 1, sorted.size()) - 1];
}

}  // namespace

FrameSummary summarize(std::vector<double> ms, double budgetMs) {
  FrameSummary s;
  if (ms.empty()) return s;
  std::sort(ms.begin(), ms.end());
  s.median = percentile(ms, 0.5);
  s.p95 = percentile(ms, 0.95);
  s.p99 = percentile(ms, 0.99);
  s.worst = ms.back();
  const auto over = std::count_if(ms.begin(), ms.end(), [budgetMs](double v) { return v > budgetMs; });
  s.overBudgetShare = static_cast<double>(over) / static_cast<double>(ms.size());
  return s;
}

std::string describe(const FrameSummary& s) {
  char buf[160];
  std::snprintf(buf, sizeof buf,
                "median %.2f ms, p95 %.2f ms, p99 %.2f ms, worst %.2f ms, over 16.7 ms %.1f %%", s.median,
                s.p95, s.p99, s.worst, s.overBudgetShare * 100.0);
  return buf;
}

}  // namespace rf
