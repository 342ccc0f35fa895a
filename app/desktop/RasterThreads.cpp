#include "app/desktop/RasterThreads.hpp"

#include <sched.h>
#include <spdlog/spdlog.h>

#include <cstdlib>
#include <string>

namespace rf {

// With one rasteriser thread per core, a frame in which one of them wakes late
// or shares its core with another program runs on one core to its end: on two
// cores every twentieth frame took twice the usual time. Twice as many threads
// as cores keep both cores busy to the end of the frame. That was measured on
// two cores; from four on the driver's own count stays.
int rasterThreadsFor(int cores) { return cores >= 2 && cores < 4 ? cores * 2 : 0; }

void chooseRasterThreads() {
  if (std::getenv("LP_NUM_THREADS")) return;
  cpu_set_t usable;
  CPU_ZERO(&usable);
  if (sched_getaffinity(0, sizeof usable, &usable) != 0) return;
  const int threads = rasterThreadsFor(CPU_COUNT(&usable));
  if (threads == 0) return;
  setenv("LP_NUM_THREADS", std::to_string(threads).c_str(), 0);
  spdlog::info("software rasteriser threads: {} on {} cores", threads, CPU_COUNT(&usable));
}

}  // namespace rf
