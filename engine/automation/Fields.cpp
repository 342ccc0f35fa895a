/*
 * Finds a live behaviour by type name and writes one parsed literal into a named field. Both
 * setters run the same visitor, one over the cross-scene statics and one over what a behaviour
 * reflects; it is offered the fields in turn and takes the first whose name matches. Whether the
 * field exists and whether the value fits are reported separately, so a caller can look elsewhere
 * for an unknown name without hiding a bad value.
 */
#include "engine/automation/Fields.hpp"

#include "engine/core/Behaviour.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Reflect.hpp"
#include "engine/core/StaticState.hpp"
#include "engine/core/World.hpp"

namespace rf {

Behaviour* findRunning(const World& world, std::string_view typeName) {
  Behaviour* fallback = nullptr;
  for (const auto& object : world.objects()) {
    if (object->isDestroyed() || !object->activeInScene()) continue;
    for (const auto& component : object->components()) {
      auto* b = dynamic_cast<Behaviour*>(component.get());
      if (!b || b->typeName() != typeName) continue;
      if (b->enabled()) return b;
      // Kept but not returned yet, since an enabled instance later in the walk still wins over it.
      if (!fallback) fallback = b;
    }
  }
  return fallback;
}

namespace {

// Writes one literal into the first field of the given name.
class FieldSetter : public FieldVisitor {
 public:
  FieldSetter(std::string_view name, const FieldValue& value, std::string_view shownName)
      : name_(name), value_(value), shown_(shownName) {}
  SetResult result;

  void field(std::string_view n, int& v) override {
    if (!claim(n)) return;
    if (value_.kind != FieldValue::Kind::Integer) return wrong("an integer");
    // The script parser fills `integer` only from parseInt32, so narrowing the 64-bit value loses
    // nothing.
    v = static_cast<int>(value_.integer);
  }
  void field(std::string_view n, float& v) override {
    if (!claim(n)) return;
    if (value_.kind == FieldValue::Kind::Flag) return wrong("a number");
    // Integer literals are welcome too: "3" stores 3.0. The dereference relies on the script
    // parser giving the Integer and Number kinds only to text that parses as a finite float.
    v = *parseFiniteFloat(value_.text);
  }
  void field(std::string_view n, bool& v) override {
    if (!claim(n)) return;
    if (value_.kind != FieldValue::Kind::Flag) return wrong("true or false");
    v = value_.flag;
  }
  void field(std::string_view n, std::string&) override { unsettable(n); }
  void field(std::string_view n, Vec3&) override { unsettable(n); }
  void field(std::string_view n, Quat&) override { unsettable(n); }
  void field(std::string_view n, std::vector<float>&) override { unsettable(n); }
  void field(std::string_view n, std::vector<int>&) override { unsettable(n); }
  void reference(std::string_view n, GameObject*) override { unsettable(n); }
  void references(std::string_view n, const std::vector<GameObject*>&) override { unsettable(n); }

 private:
  bool claim(std::string_view n) {
    if (result.found || n != name_) return false;
    // Set before the caller checks the kind, so a value that does not fit is reported as such and
    // not as a missing field.
    result.found = true;
    return true;
  }
  void wrong(std::string_view wanted) {
    result.error = std::string(shown_) + " takes " + std::string(wanted) + ", not '" + value_.text + "'";
  }
  void unsettable(std::string_view n) {
    if (claim(n)) result.error = std::string(shown_) + " is not a number or flag field";
  }

  std::string_view name_;
  const FieldValue& value_;
  std::string_view shown_;
};

}  // namespace

SetResult setStaticField(std::string_view name, const FieldValue& value) {
  FieldSetter setter(name, value, name);
  StaticState::visit(setter);
  return setter.result;
}

SetResult setBehaviourField(Behaviour& behaviour, std::string_view name, const FieldValue& value,
                            std::string_view shownName) {
  FieldSetter setter(name, value, shownName);
  behaviour.reflect(setter);
  return setter.result;
}

}  // namespace rf
