#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/Transform.hpp"

namespace rf {

class Behaviour;
class World;

// One address per type: the key of the component lookups an object remembers.
template <class T>
inline constexpr char componentTypeKey = 0;

// A node of a scene: a name, a tag, an active flag, a transform with ordered
// children, and components. Created and destroyed only through World.
class GameObject {
 public:
  GameObject(World& world, std::string name);
  ~GameObject();
  GameObject(const GameObject&) = delete;
  GameObject& operator=(const GameObject&) = delete;

  World& world() const { return world_; }
  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }

  const std::string& name() const { return name_; }
  void setName(std::string name) { name_ = std::move(name); }
  const std::string& tag() const { return tag_; }
  void setTag(std::string tag);
  bool compareTag(std::string_view tag) const { return tag_ == tag; }
  int layer() const { return layer_; }
  void setLayer(int layer) { layer_ = layer; }

  bool activeSelf() const { return activeSelf_; }
  // Active itself and all its parents (kept up to date, so reading it is cheap).
  bool activeInScene() const { return activeInScene_; }
  void setActive(bool active);
  bool isDestroyed() const { return destroyPending_; }

  GameObject* parent() const { return transform_.parent() ? &transform_.parent()->gameObject() : nullptr; }
  GameObject* child(size_t index) const {
    Transform* t = transform_.child(index);
    return t ? &t->gameObject() : nullptr;
  }
  size_t childCount() const { return transform_.childCount(); }
  GameObject* findChild(std::string_view name) const;
  void setParent(GameObject* parent, bool worldPositionStays = true);

  template <class T, class... Args>
  T& add(Args&&... args) {
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *component;
    attach(std::move(component));
    return ref;
  }
  // The first component that is a T. The answer (also "none") is remembered
  // until a component is added: components only go with their object.
  template <class T>
  T* get() const {
    const void* key = &componentTypeKey<T>;
    for (const Lookup& l : lookups_)
      if (l.key == key) return static_cast<T*>(l.found);
    T* found = nullptr;
    for (auto& c : components_)
      if ((found = dynamic_cast<T*>(c.get()))) break;
    lookups_.push_back({key, found});
    return found;
  }
  template <class T>
  std::vector<T*> getAll() const {
    std::vector<T*> out;
    // Most objects hold none: the remembered answer of get() says so without a cast.
    if (!get<T>()) return out;
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    return out;
  }
  // This object first, then its parents.
  template <class T>
  T* getInParents() const {
    for (const GameObject* o = this; o; o = o->parent())
      if (T* t = o->get<T>()) return t;
    return nullptr;
  }
  // This object first, then its descendants depth first; inactive ones only on request.
  template <class T>
  T* getInChildren(bool includeInactive = false) const {
    if (!includeInactive && !activeInScene()) return nullptr;
    if (T* t = get<T>()) return t;
    for (Transform* c : transform_.children())
      if (T* t = c->gameObject().getInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  template <class T>
  void collectInChildren(std::vector<T*>& out, bool includeInactive = false) const {
    if (!includeInactive && !activeInScene()) return;
    if (get<T>())
      for (auto& c : components_)
        if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    for (Transform* c : transform_.children()) c->gameObject().collectInChildren<T>(out, includeInactive);
  }
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
  // The behaviours among the components, in attach order.
  const std::vector<Behaviour*>& behaviours() const { return behaviours_; }

  uint32_t slot() const { return slot_; }
  uint32_t generation() const { return generation_; }

 private:
  friend class World;
  friend class Transform;
  void attach(std::unique_ptr<Component> component);
  void onParentChanged(bool wasActive);
  void propagateActivation(bool activeNow);
  // Recomputes activeInScene_ here and below, before any hook hears of a change.
  void refreshActiveInScene();

  struct Lookup {
    const void* key;
    void* found;  // a T*, or null
  };

  World& world_;
  std::string name_;
  std::string tag_ = "Untagged";
  int layer_ = 0;
  bool activeSelf_ = true;
  bool activeInScene_ = true;
  bool destroyPending_ = false;
  bool tornDown_ = false;  // destroy hooks have run (a parent and its child may both be queued)
  bool survivesSceneLoad_ = false;
  Transform transform_;
  std::vector<std::unique_ptr<Component>> components_;
  std::vector<Behaviour*> behaviours_;
  mutable std::vector<Lookup> lookups_;
  uint32_t slot_ = 0;
  uint32_t generation_ = 0;
  uint64_t serial_ = 0;  // creation order within its world
};

inline uint32_t slotOf(const GameObject& o) { return o.slot(); }
inline uint32_t generationOf(const GameObject& o) { return o.generation(); }

}  // namespace rf
