/*
 * Keeps one process-wide list of reset functions, joined for named fields by a function that shows
 * the field to a visitor; fields are held by reference, so each must outlive later resetAll() and
 * visit() calls.
 */
#include "engine/core/StaticState.hpp"

#include <algorithm>

#include "engine/core/Reflect.hpp"

namespace rf {

GameObject* objectOf(GameObject* o) { return o; }

std::vector<StaticState::Entry>& StaticState::entries() {
  // Built on first use, so static initialisers in other files can register in any order.
  static std::vector<Entry> e;
  return e;
}

template <class T>
void StaticState::addTyped(std::string name, T& field, T start) {
  // Registering a name again replaces it, so a test's second set-up is harmless.
  std::erase_if(entries(), [&](const Entry& e) { return e.name == name; });
  entries().push_back(
      {name, [n = name, &field](FieldVisitor& v) { v.field(n, field); }, [&field, start] { field = start; }});
}

void StaticState::add(std::string name, int& field, int start) { addTyped(std::move(name), field, start); }
void StaticState::add(std::string name, float& field, float start) {
  addTyped(std::move(name), field, start);
}
void StaticState::add(std::string name, bool& field, bool start) { addTyped(std::move(name), field, start); }

void StaticState::addReset(std::function<void()> reset) {
  // Has no visit function, so visit() passes it by; the same reset added twice runs twice.
  entries().push_back({"", nullptr, std::move(reset)});
}

void StaticState::resetAll() {
  for (auto& e : entries()) e.reset();
}

void StaticState::visit(FieldVisitor& visitor) {
  for (auto& e : entries())
    if (e.visit) e.visit(visitor);
}

}  // namespace rf
