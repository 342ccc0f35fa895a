/*
 * Walks the world's active object trees to list what is drawn under canvases, bottom first, and
 * answers pointer queries by reading such a list from its end. uiDrawOrder builds the list,
 * inputOrder cuts away what lies under the topmost shown modal canvas, and raycast searches
 * whichever list it is given, so modality holds only when the caller passes an input order. The
 * lists carry raw pointers into the world and are good only while those objects live.
 */
#include "engine/ui/DrawOrder.hpp"

#include <algorithm>

namespace rf {

namespace {

// `bare` (when given) is cleared on finding a canvas.
void collect(GameObject& o, const Canvas* canvas, std::vector<UiElement>& out, bool* bare = nullptr) {
  if (!o.activeSelf() || o.isDestroyed()) return;
  // A nested canvas takes over from the inherited one for its own object and everything below it.
  if (const Canvas* own = o.get<Canvas>()) {
    canvas = own;
    if (bare) *bare = false;
  }
  if (canvas && o.get<RectTransform>()) out.push_back({&o, canvas});
  for (size_t i = 0; i < o.childCount(); ++i) collect(*o.child(i), canvas, out, bare);
}

bool isWidget(const GameObject& o) {
  return o.get<Button>() || o.get<Slider>() || o.get<Scrollbar>() || o.get<InputField>();
}

bool catchesPointers(const GameObject& o) {
  for (const Graphic* g : o.getAll<Graphic>())
    if (g->raycastTarget) return true;
  return isWidget(o);
}

UiHit widgetOf(GameObject& target) {
  // The nearest widget wins, so a press on a label inside a button reaches the button. At most one
  // of button, slider and scrollbar is set, in that order of preference.
  for (GameObject* o = &target; o; o = o->parent()) {
    if (!isWidget(*o)) continue;
    UiHit hit;
    // A field may carry a button for keys to reach it: a press goes to both.
    hit.input = o->get<InputField>();
    if ((hit.button = o->get<Button>())) return hit;
    if ((hit.slider = o->get<Slider>())) return hit;
    if ((hit.scrollbar = o->get<Scrollbar>())) return hit;
    return hit;
  }
  return {};
}

}  // namespace

bool UiTrees::knownBare(const GameObject& root) const {
  const uint32_t slot = root.slot();
  if (slot >= bareBySlot_.size()) return false;
  const Known& k = bareBySlot_[slot];
  // An object that reuses a slot has another generation, so it does not inherit the old root's
  // entry.
  return k.generation == root.generation() && k.edits == root.transform().treeEdits();
}

void UiTrees::remember(const GameObject& root, bool bare) {
  const uint32_t slot = root.slot();
  if (slot >= bareBySlot_.size()) bareBySlot_.resize(slot + 1);
  // A tree with a canvas stores the empty entry, whose generation 0 matches no root, so it is
  // walked again each time.
  bareBySlot_[slot] = bare ? Known{root.generation(), root.transform().treeEdits()} : Known{};
}

std::vector<UiElement> uiDrawOrder(const World& world, UiTrees* trees) {
  std::vector<UiElement> out;
  for (const auto& o : world.objects()) {
    if (o->parent() || !o->activeSelf() || o->isDestroyed()) continue;
    if (!trees) {
      collect(*o, nullptr, out);
      continue;
    }
    if (trees->knownBare(*o)) continue;
    bool bare = true;
    // Inactive branches are not searched, so `bare` speaks only for the active part of the tree;
    // the remembered answer relies on treeEdits() moving when a branch is switched on.
    collect(*o, nullptr, out, &bare);
    trees->remember(*o, bare);
  }
  // Stability keeps the depth-first order within a sort order: canvases walked as 0, 5, 0 come out
  // as both 0s in walk order, then 5.
  std::stable_sort(out.begin(), out.end(), [](const UiElement& a, const UiElement& b) {
    return a.canvas->sortOrder < b.canvas->sortOrder;
  });
  return out;
}

namespace {

// The lowest sort order that still takes input: that of the topmost modal
// canvas with anything shown on it.
bool modalFloor(const std::vector<UiElement>& order, int& floor) {
  bool found = false;
  // With modal canvases at 10 and 20 the floor is 20: elements at 19 lose input, while any at 20
  // keep it, modal or not. `floor` is left untouched when none is found.
  for (const UiElement& e : order)
    if (e.canvas->modal && (!found || e.canvas->sortOrder > floor)) {
      floor = e.canvas->sortOrder;
      found = true;
    }
  return found;
}

}  // namespace

std::vector<UiElement> inputOrder(const World& world, UiTrees* trees) {
  std::vector<UiElement> order = uiDrawOrder(world, trees);
  int floor = 0;
  if (modalFloor(order, floor))
    std::erase_if(order, [floor](const UiElement& e) { return e.canvas->sortOrder < floor; });
  return order;
}

bool belowModal(const World& world, const GameObject& o) {
  const Canvas* own = nullptr;
  for (const GameObject* p = &o; p && !own; p = p->parent()) own = p->get<Canvas>();
  if (!own) return false;
  const std::vector<UiElement> order = uiDrawOrder(world);
  int floor = 0;
  return modalFloor(order, floor) && own->sortOrder < floor;
}

UiHit raycast(const std::vector<UiElement>& order, Vec2 screen, Vec2 pixel) {
  for (auto it = order.rbegin(); it != order.rend(); ++it) {
    GameObject& o = *it->object;
    if (!catchesPointers(o)) continue;
    // The first hit ends the search even when widgetOf finds no widget. The RectTransform needs no
    // check because collect lists only objects that have one.
    if (o.get<RectTransform>()->screenRect(screen).contains(pixel)) return widgetOf(o);
  }
  return {};
}

}  // namespace rf
