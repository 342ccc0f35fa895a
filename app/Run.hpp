#pragma once
#include "app/CommandLine.hpp"

namespace rf {

class App;

using DesktopRunner = int (*)(App&, const DesktopOptions&);

// Everything after the command line: data directory, log, configuration, the
// application, the start scene, then the headless run or the desktop shell
// (null when this build has none). Returns the exit code.
int runApplication(const Options& options, DesktopRunner desktop);

}  // namespace rf
