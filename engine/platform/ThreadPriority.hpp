#pragma once

namespace rf {

// Gives the calling thread the lowest share of the processor: work made in the
// background while frames are drawn takes only the time they leave. It still
// runs on a busy machine, only slower.
void lowerThisThreadsPriority();

}  // namespace rf
