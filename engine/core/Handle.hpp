#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

namespace rf {

class GameObject;

// A weak reference to a GameObject: a slot and a generation. Reading it after
// the object was destroyed gives nullptr instead of touching freed memory.
class ObjectSlots {
 public:
  struct Slot {
    GameObject* object = nullptr;
    uint32_t generation = 1;
  };
  static uint32_t acquire(GameObject* object);
  static void release(uint32_t index);
  // Inline: every weak reference read goes through it, many times a frame.
  static GameObject* lookup(uint32_t index, uint32_t generation) {
    if (index == 0 || index >= count_ || table_[index].generation != generation) return nullptr;
    return table_[index].object;
  }
  static uint32_t generationOf(uint32_t index);
  static size_t liveCount();

 private:
  static std::vector<Slot>& slots();
  static std::vector<uint32_t>& freeList();
  // The slots' storage as lookup() reads it, set again whenever the table grows.
  // Constant-initialised, so a reference read during static start-up finds no slots.
  static inline const Slot* table_ = nullptr;
  static inline size_t count_ = 0;
};

}  // namespace rf
