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

}  // namespace
}  // namespace rf
