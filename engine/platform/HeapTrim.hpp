#pragma once
#include <string>
#include <string_view>

namespace rf {

// Hands the allocator's free pages back to the system: whole free pages
// inside the heap stay resident otherwise. It walks every free block and can
// take milliseconds, so it belongs where no moving frame waits for it (behind
// an opaque cover). Returns whether the allocator can do this here at all.
bool returnFreeHeapPages();

// When to hand pages back behind an opaque cover: once it has nothing left to
// prepare, and once more for each scene built under the same cover (a loading
// cover stays up while the scene it hides is torn down and the next one built
// and prepared, which frees far more than the cover's first frames did).
class CoverTrims {
 public:
  // Called once a frame; true when this frame should trim.
  bool due(bool covered, bool preparing, std::string_view scene);

 private:
  bool trimmed_ = false;  // under the cover now up, for scene_
  std::string scene_;
};

}  // namespace rf
