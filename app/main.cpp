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
  // The trim threshold stays at its default. Keeping a frame's worth of the
  // heap's top (4 MB) spared the main thread about 120 page faults a frame,
  // but held the race's peak about a megabyte higher.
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
