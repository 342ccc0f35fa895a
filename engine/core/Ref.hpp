#pragma once
#include <cstdint>

#include "engine/core/Check.hpp"
#include "engine/core/Handle.hpp"

namespace rf {

class GameObject;
uint32_t slotOf(const GameObject& o);
uint32_t generationOf(const GameObject& o);

// A reference to an object, or to a component on it, that reads as empty once
// the object is destroyed. Fields of behaviours that point at other objects use it.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* target) { reset(target); }
  Ref(T& target) { reset(&target); }

  void reset(T* target) {
    ptr_ = target;
    if (target) {
      const GameObject& o = ownerOf(*target);
      slot_ = slotOf(o);
      generation_ = generationOf(o);
    } else {
      slot_ = 0;
      generation_ = 0;
    }
  }

  T* get() const {
    if (!ptr_) return nullptr;
    return ObjectSlots::lookup(slot_, generation_) ? ptr_ : nullptr;
  }
  explicit operator bool() const { return get() != nullptr; }
  T* operator->() const {
    T* p = get();
    RF_ASSERT(p, "dereferenced an empty or destroyed reference");
    return p;
  }
  T& operator*() const { return *operator->(); }
  bool operator==(const Ref& o) const { return get() == o.get(); }
  bool operator==(const T* o) const { return get() == o; }

 private:
  static const GameObject& ownerOf(const GameObject& o) { return o; }
  template <class C>
  static const GameObject& ownerOf(const C& c) {
    return c.gameObject();
  }

  T* ptr_ = nullptr;
  uint32_t slot_ = 0;
  uint32_t generation_ = 0;
};

using ObjRef = Ref<GameObject>;

}  // namespace rf
