#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Check.hpp"

namespace rf {

// Names a collider or a contact of a PhysicsWorld for as long as it is
// registered: a slot and the generation the slot had then. The slot's
// generation moves on when its occupant goes, so a stale name reads as gone
// in one comparison, however much changed in between. Only acquire() hands out
// names, so a name with the slot's current generation is its live occupant.
struct SlotRef {
  uint32_t index = 0;
  uint32_t generation = 0;  // 0 never names anything
};

class Slots {
 public:
  SlotRef acquire() {
    uint32_t index;
    if (!free_.empty()) {
      index = free_.back();
      free_.pop_back();
    } else {
      index = static_cast<uint32_t>(generations_.size());
      generations_.push_back(1);
    }
    ++liveCount_;
    return {index, generations_[index]};
  }
  void release(SlotRef ref) {
    RF_ASSERT(live(ref), "a physics slot released twice or under a stale name");
    --liveCount_;
    if (++generations_[ref.index] == 0) generations_[ref.index] = 1;
    free_.push_back(ref.index);
  }
  bool live(SlotRef ref) const {
    return ref.index < generations_.size() && generations_[ref.index] == ref.generation;
  }
  size_t liveCount() const { return liveCount_; }

 private:
  std::vector<uint32_t> generations_;
  std::vector<uint32_t> free_;
  size_t liveCount_ = 0;
};

}  // namespace rf
