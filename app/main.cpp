#include <iostream>

#include "app/CommandLine.hpp"
#include "app/Run.hpp"

int main(int argc, char** argv) {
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
