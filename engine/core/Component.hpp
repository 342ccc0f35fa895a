#pragma once
#include <string_view>

namespace rf {

class GameObject;
class Transform;
class World;

// Anything attached to a GameObject. Components live and die with their object.
class Component {
 public:
  virtual ~Component() = default;
  Component() = default;
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;

  GameObject& gameObject() const { return *owner_; }
  Transform& transform() const;
  World& world() const;
  // The name the automation interface and the state dump know this type by.
  virtual std::string_view typeName() const { return "Component"; }

  // Engine-side notifications (no game logic): the component joined a live
  // object, its object became active or inactive in the scene, or it is going away.
  virtual void onAttach() {}
  virtual void onActivation(bool /*activeInScene*/) {}
  virtual void onDetach() {}

 private:
  friend class GameObject;
  GameObject* owner_ = nullptr;
};

}  // namespace rf
