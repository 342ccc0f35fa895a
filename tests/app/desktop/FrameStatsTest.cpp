/*
 * Checks the figures drawn from frame times and the log written from them. summarize() boils a run
 * down to percentiles and a share over budget, and sectionsOf() splits a run by scene, so that
 * start-up, scene changes and covered frames do not blur the numbers. The sections are compared
 * through describe(), which means its wording is tested along with the split.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>

#include "app/desktop/FrameStats.hpp"

namespace rf {
namespace {

TEST(FrameStats, NearestRankPercentilesAndTheShareOverBudget) {
  std::vector<double> ms;
  for (int i = 1; i <= 100; ++i) ms.push_back(i);  // 1..100 ms, shuffled order does not matter
  std::reverse(ms.begin(), ms.end());
  // With 100 values the nearest rank is the value itself: the 95th smallest is 95. The times 17 to
  // 100 are over 16.7, which is 84 of 100.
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
  // An empty run gives zeros instead of indexing an empty list or dividing by zero.
  const FrameSummary none = summarize({});
  EXPECT_EQ(none.median, 0);
  EXPECT_EQ(none.overBudgetShare, 0);
  EXPECT_NE(describe(one).find("median 7.00 ms"), std::string::npos);
}

struct SectionCase {
  const char* what;
  std::vector<FrameRecord> frames;
  std::vector<std::string> expected;  // describe() of each section, in order
};

TEST(FrameStats, SectionsSplitByScene) {
  // Frames count from 0, and frame 0 is start-up, which belongs to no section. The first frame of
  // a new scene goes to the scene change alone: in the third case the 60 ms frame is number 2 and
  // B begins at 3. In the last case frames 1 and 2 are covered, so the start is frames 3 and 4
  // with a worst of 7 ms, and the 8 ms frame counts only for the whole.
  const std::vector<SectionCase> cases = {
      {"start-up frame only", {{90, "A"}}, {}},
      {"one scene: start-up left out, the start within the whole",
       {{90, "A"}, {20, "A"}, {5, "A"}, {5, "A"}},
       {"A start (2 frames from 1): worst 20.00 ms, over 16.7 ms 1",
        "A whole (3 frames from 1): worst 20.00 ms, over 16.7 ms 1"}},
      {"a change: its frame counts for the change only",
       {{90, "A"}, {5, "A"}, {60, "B"}, {17, "B"}, {4, "B"}},
       {"A start (1 frames from 1): worst 5.00 ms, over 16.7 ms 0",
        "A whole (1 frames from 1): worst 5.00 ms, over 16.7 ms 0",
        "B start (2 frames from 3): worst 17.00 ms, over 16.7 ms 1",
        "B whole (2 frames from 3): worst 17.00 ms, over 16.7 ms 1",
        "scene change (1 frames from 2): worst 60.00 ms, over 16.7 ms 1"}},
      {"a change in the last frame",
       {{90, "A"}, {5, "A"}, {40, "B"}},
       {"A start (1 frames from 1): worst 5.00 ms, over 16.7 ms 0",
        "A whole (1 frames from 1): worst 5.00 ms, over 16.7 ms 0",
        "scene change (1 frames from 2): worst 40.00 ms, over 16.7 ms 1"}},
      {"covered frames are counted apart; the start begins when the scene shows",
       {{90, "A"}, {30, "A", true}, {30, "A", true}, {6, "A"}, {7, "A"}, {8, "A"}},
       {"A start (2 frames from 3): worst 7.00 ms, over 16.7 ms 0",
        "A whole (3 frames from 3): worst 8.00 ms, over 16.7 ms 0",
        "covered (2 frames from 1): worst 30.00 ms, over 16.7 ms 2"}},
  };
  for (const SectionCase& c : cases) {
    std::vector<std::string> got;
    // The budget is 16.7 ms and a start lasts at most 2 frames, which keeps the cases short.
    for (const FrameSection& s : sectionsOf(c.frames, 16.7, 2)) got.push_back(describe(s));
    EXPECT_EQ(got, c.expected) << c.what;
  }
}

// Splits at tabs. An empty field between two tabs is kept, but one after a final tab is not
// returned, so such a row would come out a column short.
std::vector<std::string> fields(const std::string& line) {
  std::vector<std::string> out;
  std::stringstream in(line);
  for (std::string f; std::getline(in, f, '\t');) out.push_back(f);
  return out;
}

TEST(FrameStats, TheFrameLogHasAColumnForEveryHeading) {
  // The values differ from one another, so a number written under the wrong heading is noticed.
  FrameRecord busy{12.5, "GPC", false, 0.25, 30};
  busy.drawMs = 1.5;
  busy.presentMs = 10.75;
  busy.physicsSteps = 2;
  busy.drawCalls = 88;
  busy.instances = 900;
  busy.atlasRows = 16;
  const std::string path = ::testing::TempDir() + "frame-log.tsv";
  writeFrameLog(path, {{90, "GPC", true}, busy});
  std::ifstream in(path);
  std::vector<std::vector<std::string>> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(fields(line));
  // Removed before the first assertion, so a failing test leaves no file behind.
  std::remove(path.c_str());
  ASSERT_EQ(lines.size(), 3u);  // the heading and one line a frame
  // Every row needs as many fields as the heading, or the lookup by heading below would read the
  // wrong column.
  for (const auto& line : lines) EXPECT_EQ(line.size(), lines[0].size());
  // Looks a value up by its heading in lines[2], the second frame, so the order of the columns may
  // change. An unknown heading gives a text that no expectation matches.
  const auto column = [&](const std::string& heading) {
    for (size_t i = 0; i < lines[0].size(); ++i)
      if (lines[0][i] == heading) return lines[2][i];
    return std::string("(no column)");
  };
  EXPECT_EQ(column("frame"), "1");
  EXPECT_EQ(column("ms"), "12.5");
  EXPECT_EQ(column("present"), "10.75");
  EXPECT_EQ(column("physics"), "2");
  EXPECT_EQ(column("instances"), "900");
  EXPECT_EQ(column("atlas_rows"), "16");
  EXPECT_EQ(column("cars"), "30");
  EXPECT_EQ(column("covered"), "0");
  EXPECT_EQ(column("scene"), "GPC");
  // The scene is also held to be the last column.
  EXPECT_EQ(lines[1].back(), "GPC");
}

}  // namespace
}  // namespace rf
