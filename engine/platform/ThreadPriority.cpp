#include "engine/platform/ThreadPriority.hpp"

#include <sys/resource.h>
#include <unistd.h>

namespace rf {

void lowerThisThreadsPriority() {
  // On Linux the nice value belongs to each thread, named by its own id.
  setpriority(PRIO_PROCESS, static_cast<id_t>(gettid()), 19);
}

}  // namespace rf
