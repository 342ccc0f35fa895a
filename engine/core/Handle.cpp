#include "engine/core/Handle.hpp"

#include "engine/core/Check.hpp"

namespace rf {

std::vector<ObjectSlots::Slot>& ObjectSlots::slots() {
  static std::vector<Slot> s(1);  // slot 0 is never handed out: it means "none"
  return s;
}

std::vector<uint32_t>& ObjectSlots::freeList() {
  static std::vector<uint32_t> f;
  return f;
}

uint32_t ObjectSlots::acquire(GameObject* object) {
  auto& s = slots();
  auto& f = freeList();
  uint32_t index;
  if (!f.empty()) {
    index = f.back();
    f.pop_back();
  } else {
    index = static_cast<uint32_t>(s.size());
    s.push_back({});
    table_ = s.data();
    count_ = s.size();
  }
  RF_ASSERT(s[index].object == nullptr, "a free object slot still names an object");
  s[index].object = object;
  return index;
}

void ObjectSlots::release(uint32_t index) {
  auto& s = slots();
  if (index == 0 || index >= s.size()) return;
  // Released twice, the slot would sit twice in the free list and two objects
  // would share it: a reference to one would read the other.
  RF_ASSERT(s[index].object != nullptr, "an object slot released twice");
  s[index].object = nullptr;
  ++s[index].generation;
  freeList().push_back(index);
}

uint32_t ObjectSlots::generationOf(uint32_t index) {
  auto& s = slots();
  return index < s.size() ? s[index].generation : 0;
}

size_t ObjectSlots::liveCount() { return slots().size() - 1 - freeList().size(); }

}  // namespace rf
