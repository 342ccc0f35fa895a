/*
 * Copies static fields out to name and value pairs and back. Both directions go through
 * StaticState::visit(), which hands fields over by reference: Capture reads them, Restore
 * overwrites them.
 */
#include "engine/replay/StaticSnapshot.hpp"

#include <map>

#include "engine/core/Reflect.hpp"
#include "engine/core/StaticState.hpp"

namespace rf {

namespace {

class Capture : public NumberFieldVisitor {
 public:
  using NumberFieldVisitor::field;
  std::vector<std::pair<std::string, Replay::StaticValue>> values;
  void field(std::string_view n, int& v) override { values.emplace_back(std::string(n), v); }
  void field(std::string_view n, float& v) override { values.emplace_back(std::string(n), v); }
  void field(std::string_view n, bool& v) override { values.emplace_back(std::string(n), v); }
};

class Restore : public NumberFieldVisitor {
 public:
  using NumberFieldVisitor::field;
  std::map<std::string, Replay::StaticValue, std::less<>> values;
  template <class T>
  void put(std::string_view n, T& v) {
    const auto it = values.find(n);
    if (it == values.end()) return;
    // A stored value of another type than the field leaves the field as it is, just as a missing
    // name does above.
    if (const T* stored = std::get_if<T>(&it->second)) v = *stored;
  }
  void field(std::string_view n, int& v) override { put(n, v); }
  void field(std::string_view n, float& v) override { put(n, v); }
  void field(std::string_view n, bool& v) override { put(n, v); }
};

}  // namespace

std::vector<std::pair<std::string, Replay::StaticValue>> captureStatics() {
  Capture c;
  StaticState::visit(c);
  // The list is a member of c, so a plain return would copy it.
  return std::move(c.values);
}

void restoreStatics(const std::vector<std::pair<std::string, Replay::StaticValue>>& values) {
  Restore r;
  // When a name occurs twice the later value wins: 1 and then 2 under one name restores 2.
  for (const auto& [name, v] : values) r.values.insert_or_assign(name, v);
  StaticState::visit(r);
}

}  // namespace rf
