#include <malloc.h>

#include <iostream>

#include "app/CommandLine.hpp"
#include "app/Run.hpp"

int main(int argc, char** argv) {
  // Large blocks (composed music, the driver's shader data) go straight to the
  // system and back when freed. glibc's default raises this threshold after
  // the first such free, and the worker threads that compose the music then
  // keep their freed buffers in their own arenas: about 12 MB for the rest of
  // the run.
  mallopt(M_MMAP_THRESHOLD, 128 * 1024);
  // The driver's blocks of each frame come from the heap's top and go back to
  // it at the frame's end. At the default 128 KB the top was handed back to
  // the system and taken again every frame (a `brk` pair and about 120 page
  // faults a frame on the main thread); 4 MB keeps a frame's worth.
  mallopt(M_TRIM_THRESHOLD, 4 * 1024 * 1024);
  // The driver's rasteriser threads, the composers and the font baker would
  // each get an arena of their own; they allocate little, and seldom at once.
  mallopt(M_ARENA_MAX, 2);
  const rf::CommandLine line = rf::parseCommandLine(argc, argv);
  std::cout << line.out;
  std::cerr << line.err;
  if (!line.options) return line.exitCode;
#ifdef RF_HAVE_DESKTOP
  return rf::runApplication(*line.options, &rf::runDesktop);
#else
  if (!line.options->headless) {
    std::cerr << "roadflick: built without the windowed shell; use --headless\n";
    return 1;
  }
  return rf::runApplication(*line.options, nullptr);
#endif
}
