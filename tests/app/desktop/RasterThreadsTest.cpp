#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "app/desktop/RasterThreads.hpp"

namespace rf {
namespace {

TEST(RasterThreads, MoreThreadsThanCoresOnlyOnFewCores) {
  const struct {
    int cores, threads;
  } cases[] = {
      {0, 0}, {1, 0},  // one core: the driver rasterises on its own terms
      {2, 4}, {3, 6},  // few cores: a held-up thread must not leave a core idle
      {4, 0}, {15, 0}, {64, 0},
  };
  for (const auto& c : cases) EXPECT_EQ(rasterThreadsFor(c.cores), c.threads) << c.cores << " cores";
}

TEST(RasterThreads, APlayersOwnSettingIsKept) {
  const char* before = std::getenv("LP_NUM_THREADS");
  const std::string saved = before ? before : "";
  setenv("LP_NUM_THREADS", "7", 1);
  chooseRasterThreads();
  EXPECT_STREQ(std::getenv("LP_NUM_THREADS"), "7");
  if (before)
    setenv("LP_NUM_THREADS", saved.c_str(), 1);
  else
    unsetenv("LP_NUM_THREADS");
}

}  // namespace
}  // namespace rf
