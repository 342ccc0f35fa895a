#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.hpp"
#include "engine/core/Ref.hpp"

namespace rf {

class GameObject;

// Walks the named fields of a behaviour (or the static fields of the game):
// the state dump reads them, the automation interface writes numbers and flags.
class FieldVisitor {
 public:
  virtual ~FieldVisitor() = default;
  virtual void field(std::string_view name, int& value) = 0;
  virtual void field(std::string_view name, float& value) = 0;
  virtual void field(std::string_view name, bool& value) = 0;
  virtual void field(std::string_view name, std::string& value) = 0;
  virtual void field(std::string_view name, Vec3& value) = 0;
  virtual void field(std::string_view name, Quat& value) = 0;
  virtual void field(std::string_view name, std::vector<float>& values) = 0;
  virtual void field(std::string_view name, std::vector<int>& values) = 0;
  // References are shown, not set: the object (null when empty or destroyed).
  virtual void reference(std::string_view name, GameObject* object) = 0;
  virtual void references(std::string_view name, const std::vector<GameObject*>& objects) = 0;
};

// For visitors that read or write only the number and flag fields (statics
// hold nothing else): every other kind of field is passed over.
class NumberFieldVisitor : public FieldVisitor {
 public:
  using FieldVisitor::field;
  void field(std::string_view, std::string&) override {}
  void field(std::string_view, Vec3&) override {}
  void field(std::string_view, Quat&) override {}
  void field(std::string_view, std::vector<float>&) override {}
  void field(std::string_view, std::vector<int>&) override {}
  void reference(std::string_view, GameObject*) override {}
  void references(std::string_view, const std::vector<GameObject*>&) override {}
};

GameObject* objectOf(GameObject* o);
template <class C>
GameObject* objectOf(C* c) {
  return c ? &c->gameObject() : nullptr;
}

template <class T>
void reflectRef(FieldVisitor& v, std::string_view name, const Ref<T>& ref) {
  v.reference(name, objectOf(ref.get()));
}

template <class T>
void reflectRefs(FieldVisitor& v, std::string_view name, const std::vector<Ref<T>>& refs) {
  std::vector<GameObject*> objects;
  objects.reserve(refs.size());
  for (const auto& r : refs) objects.push_back(objectOf(r.get()));
  v.references(name, objects);
}

}  // namespace rf

// Reflects a field, or a reference field, under its name in the code: the state
// dump and the automation scripts use that name, so it cannot drift from the
// identifier. Fields whose outside name differs call the visitor themselves.
#define RF_FIELD(visitor, member) (visitor).field(#member, member)
#define RF_REF(visitor, member) ::rf::reflectRef(visitor, #member, member)
#define RF_REFS(visitor, member) ::rf::reflectRefs(visitor, #member, member)
