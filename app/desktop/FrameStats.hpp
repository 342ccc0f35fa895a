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

// A stretch of frames a player sees, with its worst frame and how many went over the budget.
struct FrameSection {
  std::string name;
  size_t first = 0, count = 0;
  double worst = 0;  // milliseconds
  int over = 0;
};

struct FrameRecord {
  double ms = 0;
  std::string scene;     // shown after the frame
  bool covered = false;  // an opaque cover hid the scene: nothing moved that a player sees
  double stepMs = 0;     // of `ms`, the simulation's share (frame and physics steps)
  int trafficCars = 0;   // live after the frame
  // Where the rest went, for the per-frame log (RF_FRAME_LOG): the main thread's
  // share in drawing and in presenting (the wait for the rasteriser's threads).
  double drawMs = 0, presentMs = 0;
  double mainCpuMs = 0, processCpuMs = 0;  // CPU time of the main thread / every thread
  int physicsSteps = 0;
  int drawCalls = 0;
  size_t instances = 0, uiVertices = 0, particles = 0;
  int atlasRows = 0;  // text atlas rows uploaded (new glyphs)
};

// Each stretch of one scene gives "<scene> start" (its first `startFrames`
// frames) and "<scene> whole"; the frames in which a scene changed (its world
// build and first draw, behind the old scene's cover) make "scene change", and
// the frames drawn behind a cover "covered". Frame 0 is start-up and in none.
std::vector<FrameSection> sectionsOf(const std::vector<FrameRecord>& frames, double budgetMs = 16.7,
                                     size_t startFrames = 60);
std::string describe(const FrameSection& s);

// One tab-separated line a frame, with a header, for finding what the slow frames did.
void writeFrameLog(const std::string& path, const std::vector<FrameRecord>& frames);

}  // namespace rf
