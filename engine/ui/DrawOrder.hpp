#pragma once
#include <vector>

#include "engine/core/World.hpp"
#include "engine/ui/Ui.hpp"

namespace rf {

// A UI object and the canvas it is drawn on.
struct UiElement {
  GameObject* object;
  const Canvas* canvas;
};

// A widget takes input while it is interactable and shown.
template <class W>
bool usableWidget(const W& w) {
  const GameObject& o = w.gameObject();
  return w.interactable && !o.isDestroyed() && o.activeInScene();
}

// The object trees that held no canvas when last walked, by their root's slot:
// good while the root's generation and the tree's edit count
// (`Transform::treeEdits`) stand, so a draw order passes over the 3D scene's
// trees without a look below their roots.
class UiTrees {
 public:
  bool knownBare(const GameObject& root) const;
  void remember(const GameObject& root, bool bare);

 private:
  struct Known {
    uint32_t generation = 0;  // 0: none (slot generations start at 1)
    uint64_t edits = 0;
  };
  std::vector<Known> bareBySlot_;
};

// Every object active in the scene with a RectTransform under a Canvas, bottom
// first: by canvas sort order, then depth first through the tree (a child after
// its parent, a later sibling after an earlier one). Given `trees`, the roots
// walked before and found bare are passed over until their trees change.
std::vector<UiElement> uiDrawOrder(const World& world, UiTrees* trees = nullptr);

// The part of a draw order that takes input: everything from the topmost shown
// modal canvas up, or all of it when none is shown.
std::vector<UiElement> inputOrder(const World& world, UiTrees* trees = nullptr);
// Whether a shown modal canvas lies above the canvas that `o` is drawn on.
bool belowModal(const World& world, const GameObject& o);

// The object that widget under it belongs to: the nearest of it and its parents
// holding a Button, Slider, Scrollbar or InputField.
struct UiHit {
  Button* button = nullptr;
  Slider* slider = nullptr;
  Scrollbar* scrollbar = nullptr;
  InputField* input = nullptr;
};

// The topmost raycast target at `pixel` (a Graphic that catches pointers, or a
// widget itself), resolved to the widget it is or lies inside. Non-interactable
// widgets and plain panels still catch the pointer, so they block what lies below.
UiHit raycast(const std::vector<UiElement>& order, Vec2 screen, Vec2 pixel);

}  // namespace rf
