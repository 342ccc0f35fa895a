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
  static GameObject* lookup(uint32_t index, uint32_t generation);
  static uint32_t generationOf(uint32_t index);
  static size_t liveCount();

 private:
  static std::vector<Slot>& slots();
  static std::vector<uint32_t>& freeList();
};

}  // namespace rf
