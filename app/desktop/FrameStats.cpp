/*
 * Turns recorded frame times into figures for the bench report and into a log. Summaries give
 * percentiles over a plain list of times, while sections split the records by scene and by whether
 * a cover hid the frame. Both have a describe() that makes one line of text.
 */
#include "app/desktop/FrameStats.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>

namespace rf {

namespace {

// Takes the nearest rank and does not interpolate, so the result is a time that occurred. The
// input must be sorted upwards. For 20 values and p = 0.95 the rank is 19, which is index 18; the
// clamp keeps a p of 0 at the first value.
double percentile(const std::vector<double>& sorted, double p) {
  if (sorted.empty()) return 0.0;
  const auto rank = static_cast<size_t>(std::ceil(p * static_cast<double>(sorted.size())));
  return sorted[std::clamp<size_t>(rank, 1, sorted.size()) - 1];
}

}  // namespace

// The list is taken by value because it gets sorted here. An empty one returns the defaults, which
// also avoids dividing by zero for the share.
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

namespace {

// The numbers in `which` are indices into `frames`, in rising order, so the first one names where
// the section begins.
FrameSection measured(std::string name, const std::vector<FrameRecord>& frames,
                      const std::vector<size_t>& which, double budgetMs) {
  FrameSection s{std::move(name), which.empty() ? 0 : which.front(), which.size()};
  for (size_t f : which) {
    s.worst = std::max(s.worst, frames[f].ms);
    if (frames[f].ms > budgetMs) ++s.over;
  }
  return s;
}

}  // namespace

std::vector<FrameSection> sectionsOf(const std::vector<FrameRecord>& frames, double budgetMs,
                                     size_t startFrames) {
  const size_t n = frames.size();
  std::vector<FrameSection> out;
  std::vector<size_t> changes, covered;
  // Starts at 1 because each frame is compared with the one before it.
  size_t i = 1;
  while (i < n) {
    const std::string& scene = frames[i].scene;
    // For scenes A A B B B, frame 1 is shown in A, frame 2 is the change, and frames 3 and 4 are
    // shown in B. The change frame joins no scene's section, so the cost of loading does not
    // distort it.
    if (scene != frames[i - 1].scene) changes.push_back(i++);
    std::vector<size_t> shown;
    // Covered frames are gathered over the whole run, shown ones per stretch of a scene; a scene
    // visited twice gets its own sections each time.
    for (; i < n && frames[i].scene == scene; ++i) (frames[i].covered ? covered : shown).push_back(i);
    if (shown.empty()) continue;
    const std::vector<size_t> start(shown.begin(), shown.begin() + std::min(startFrames, shown.size()));
    out.push_back(measured(scene + " start", frames, start, budgetMs));
    out.push_back(measured(scene + " whole", frames, shown, budgetMs));
  }
  if (!changes.empty()) out.push_back(measured("scene change", frames, changes, budgetMs));
  if (!covered.empty()) out.push_back(measured("covered", frames, covered, budgetMs));
  return out;
}

std::string describe(const FrameSection& s) {
  char buf[200];
  std::snprintf(buf, sizeof buf, "%s (%zu frames from %zu): worst %.2f ms, over 16.7 ms %d", s.name.c_str(),
                s.count, s.first, s.worst, s.over);
  return buf;
}

std::string describe(const FrameSummary& s) {
  char buf[160];
  std::snprintf(buf, sizeof buf,
                "median %.2f ms, p95 %.2f ms, p99 %.2f ms, worst %.2f ms, over 16.7 ms %.1f %%", s.median,
                s.p95, s.p99, s.worst, s.overBudgetShare * 100.0);
  return buf;
}

void writeFrameLog(const std::string& path, const std::vector<FrameRecord>& frames) {
  std::ofstream out(path);
  // The column names must stay in the order of the values written below.
  out << "frame\tms\tstep\tdraw\tpresent\tmain_cpu\tcpu\tphysics\tcalls\tinstances\tui_vertices"
         "\tparticles\tatlas_rows\tcars\tcovered\tscene\n";
  for (size_t i = 0; i < frames.size(); ++i) {
    const FrameRecord& r = frames[i];
    out << i << '\t' << r.ms << '\t' << r.stepMs << '\t' << r.drawMs << '\t' << r.presentMs << '\t'
        << r.mainCpuMs << '\t' << r.processCpuMs << '\t' << r.physicsSteps << '\t' << r.drawCalls << '\t'
        << r.instances << '\t' << r.uiVertices << '\t' << r.particles << '\t' << r.atlasRows << '\t'
        << r.trafficCars << '\t' << r.covered << '\t' << r.scene << '\n';
  }
}

}  // namespace rf
