#pragma once

namespace rf {

// Hands the allocator's free pages back to the system: whole free pages
// inside the heap stay resident otherwise. It walks every free block and can
// take milliseconds, so it belongs where no moving frame waits for it (behind
// an opaque cover). Returns whether the allocator can do this here at all.
bool returnFreeHeapPages();

}  // namespace rf
