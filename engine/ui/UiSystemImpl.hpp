#pragma once
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/ui/DrawOrder.hpp"
#include "engine/ui/UiSystem.hpp"

namespace rf {

// The routing state behind UiSystem: queued events, what each pointer holds,
// buttons held by keys, and the focused input field. Refs read as empty once
// their object is destroyed, so a stale hold never touches freed memory.
struct UiSystem::Impl {
  struct Event {
    enum class Kind { Down, Move, Up, Text, Backspace, Submit } kind;
    int id = 0;
    Vec2 pixel{0.0f};
    std::string text;
  };
  struct Pointer {
    Vec2 pixel{0.0f};
    bool down = false;
    Ref<Button> button;
    Ref<Slider> slider;
    Ref<Scrollbar> scrollbar;
  };

  using Kind = Event::Kind;
  void push(Kind kind, int id, Vec2 pixel, std::string text = {}) {
    queue.push_back({kind, id, pixel, std::move(text)});
  }

  std::vector<Event> queue;
  std::map<int, Pointer> pointers;    // down, or hovering after a move
  std::vector<Ref<Button>> keyHolds;  // one entry per press() not yet released
  std::vector<Ref<Button>> hovered;
  Ref<InputField> focused;
  ButtonListener buttonListener;
  UiTrees trees;         // the input order's memory of the trees with no UI
  int handlerDepth = 0;  // > 0 while the handlers of a reported press or release run
};

}  // namespace rf
