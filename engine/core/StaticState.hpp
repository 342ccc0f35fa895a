#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace rf {

class FieldVisitor;

// The game's cross-scene static fields. They keep their values across scene
// loads and go back to their start values when a run of the application begins.
class StaticState {
 public:
  // A named field: shown in the state dump and settable by the automation interface.
  static void add(std::string name, int& field, int start = 0);
  static void add(std::string name, float& field, float start = 0.0f);
  static void add(std::string name, bool& field, bool start = false);
  // Anything else that must go back to its start (singleton pointers and the like).
  static void addReset(std::function<void()> reset);
  static void resetAll();
  static void visit(FieldVisitor& visitor);

 private:
  struct Entry {
    std::string name;
    std::function<void(FieldVisitor&)> visit;
    std::function<void()> reset;
  };
  template <class T>
  static void addTyped(std::string name, T& field, T start);
  static std::vector<Entry>& entries();
};

}  // namespace rf
