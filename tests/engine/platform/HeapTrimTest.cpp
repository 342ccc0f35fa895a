#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <memory>
#include <vector>

#include "engine/platform/HeapTrim.hpp"

namespace rf {
namespace {

long residentKb() {
  long pages = 0, resident = 0;
  FILE* f = std::fopen("/proc/self/statm", "r");
  if (!f) return -1;
  const int read = std::fscanf(f, "%ld %ld", &pages, &resident);
  std::fclose(f);
  return read == 2 ? resident * (sysconf(_SC_PAGESIZE) / 1024) : -1;
}

// Small blocks freed between a few that stay: the heap's top cannot shrink,
// so their pages stay resident until they are handed back.
TEST(HeapTrim, FreePagesInsideTheHeapGoBack) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "the sanitizer's allocator keeps its own pages";
#endif
  constexpr size_t kBlock = 4000, kBlocks = 16000;  // about 64 MB
  std::vector<std::unique_ptr<char[]>> blocks(kBlocks);
  for (auto& b : blocks) {
    b = std::make_unique<char[]>(kBlock);
    for (size_t i = 0; i < kBlock; i += 512) b[i] = 1;  // touch every page
  }
  for (size_t i = 0; i < kBlocks; ++i)
    if (i % 64 != 63) blocks[i].reset();
  const long before = residentKb();
  ASSERT_GT(before, 0) << "no /proc/self/statm";
  if (!returnFreeHeapPages()) GTEST_SKIP() << "this allocator cannot hand pages back";
  const long after = residentKb();
  EXPECT_LT(after, before - 32 * 1024)
      << "most of the 63 MB freed should leave: " << before << " -> " << after << " KB";
}

// Frames one after another: covered, still preparing, the scene's name.
struct CoverFrame {
  bool covered, preparing;
  const char* scene;
  bool trims;
};

TEST(CoverTrims, OnceACoverHasNothingLeftToPrepareAndAgainForEachSceneBuiltUnderIt) {
  const std::vector<CoverFrame> frames{
      {false, false, "Menu", false},  // a shown frame never trims
      {true, true, "Menu", false},    // the cover is up, the warm-up still runs
      {true, false, "Menu", true},    // done: once
      {true, false, "Menu", false},   // and not again under the same cover
      {true, true, "Race", false},    // the next scene built under it, prepared
      {true, false, "Race", true},    // once more for it
      {true, false, "Race", false},  {false, false, "Race", false},  // the cover lifts
      {true, false, "Race", true},  // a new cover, nothing to prepare: at once
      {true, false, "Race", false},
  };
  CoverTrims trims;
  for (size_t i = 0; i < frames.size(); ++i) {
    const CoverFrame& f = frames[i];
    EXPECT_EQ(trims.due(f.covered, f.preparing, f.scene), f.trims) << "frame " << i;
  }
}

}  // namespace
}  // namespace rf
