#pragma once

namespace rf {

// How many threads the software rasteriser should start on `cores` usable
// cores; 0 leaves its own choice (one a core) alone.
int rasterThreadsFor(int cores);

// Before the first GL context: asks the software rasteriser for that many
// threads on the cores this process may use, unless LP_NUM_THREADS is set
// already. Other drivers never read it.
void chooseRasterThreads();

}  // namespace rf
