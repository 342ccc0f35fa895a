/*
 * Keeps an object's cached active state in step with its own flag and its parents, and passes
 * changes on to its components. A change of flag or parent first refreshes activeInScene_ down the
 * tree and only then runs the hooks, so a hook reads settled flags.
 */
#include "engine/core/GameObject.hpp"

#include <utility>

#include "engine/core/Behaviour.hpp"
#include "engine/core/World.hpp"

namespace rf {

Transform& Component::transform() const { return owner_->transform(); }
World& Component::world() const { return owner_->world(); }

GameObject::GameObject(World& world, std::string name)
    : world_(world), name_(std::move(name)), transform_(*this) {
  slot_ = ObjectSlots::acquire(this);
  generation_ = ObjectSlots::generationOf(slot_);
}

GameObject::~GameObject() {
  // Components go while the slot still resolves, so references to this object read as live during
  // their destructors.
  components_.clear();
  ObjectSlots::release(slot_);
}

void GameObject::setTag(std::string tag) {
  if (tag == tag_) return;
  const std::string old = std::exchange(tag_, std::move(tag));
  world_.tagChanged(*this, old);
}

void GameObject::refreshActiveInScene() {
  const GameObject* p = parent();
  const bool now = activeSelf_ && (!p || p->activeInScene_);
  if (now == activeInScene_) return;  // then nothing below changes either
  activeInScene_ = now;
  for (Transform* child : transform_.children()) child->gameObject().refreshActiveInScene();
}

void GameObject::setActive(bool active) {
  if (active == activeSelf_) return;
  // Under an inactive parent the flag flips but the scene state stays false, so no hook runs.
  const bool was = activeInScene_;
  activeSelf_ = active;
  transform_.treeChanged();
  refreshActiveInScene();
  const bool now = activeInScene_;
  if (was != now) propagateActivation(now);
}

void GameObject::onParentChanged(bool wasActive) {
  refreshActiveInScene();
  const bool now = activeInScene_;
  if (wasActive != now) propagateActivation(now);
}

void GameObject::propagateActivation(bool activeNow) {
  // Children that are inactive themselves do not change state in the scene.
  // By index: a hook may add components to this object while we walk them.
  for (size_t i = 0; i < components_.size(); ++i) components_[i]->onActivation(activeNow);
  // A copy, because a hook may reparent or add children during the walk.
  const std::vector<Transform*> children = transform_.children();
  for (Transform* child : children)
    if (child->gameObject().activeSelf_) child->gameObject().propagateActivation(activeNow);
}

GameObject* GameObject::findChild(std::string_view name) const {
  Transform* t = transform_.findChild(name);
  return t ? &t->gameObject() : nullptr;
}

void GameObject::setParent(GameObject* parent, bool worldPositionStays) {
  transform_.setParent(parent ? &parent->transform_ : nullptr, worldPositionStays);
}

void GameObject::attach(std::unique_ptr<Component> component) {
  component->owner_ = this;
  Component& c = *component;
  components_.push_back(std::move(component));
  // A remembered "none" may be wrong once this component is here.
  lookups_.clear();
  transform_.treeChanged();
  // Listed before onAttach(), so the hook already finds it in behaviours().
  if (auto* b = dynamic_cast<Behaviour*>(&c)) behaviours_.push_back(b);
  c.onAttach();
}

}  // namespace rf
