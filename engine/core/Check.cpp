/*
 * Reports a failed check on stderr, flushing the message before abort() ends the process without
 * cleanup.
 */
#include "engine/core/Check.hpp"

#include <cstdio>
#include <cstdlib>

namespace rf {

void checkFailed(const char* file, int line, const char* condition, const char* message) {
  std::fprintf(stderr, "%s:%d: check failed: %s (%s)\n", file, line, message, condition);
  std::fflush(stderr);
  std::abort();
}

}  // namespace rf
