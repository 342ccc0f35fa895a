#pragma once
#include <string>

namespace rf {

// The default logger of a run: everything from info up into
// DATA_DIR/roadflick.log (rotated, so it never grows without bound),
// warnings and errors also on stderr. Without a writable log file the run
// goes on with stderr alone.
void startLogging(const std::string& dataDir);

}  // namespace rf
