#include "engine/ui/DrawOrder.hpp"

#include <algorithm>

namespace rf {

namespace {

void collect(GameObject& o, const Canvas* canvas, std::vector<UiElement>& out) {
  if (!o.activeSelf() || o.isDestroyed()) return;
  if (const Canvas* own = o.get<Canvas>()) canvas = own;
  if (canvas && o.get<RectTransform>()) out.push_back({&o, canvas});
  for (size_t i = 0; i < o.childCount(); ++i) collect(*o.child(i), canvas, out);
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

std::vector<UiElement> uiDrawOrder(const World& world) {
  std::vector<UiElement> out;
  for (const auto& o : world.objects())
    if (!o->parent()) collect(*o, nullptr, out);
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
  for (const UiElement& e : order)
    if (e.canvas->modal && (!found || e.canvas->sortOrder > floor)) {
      floor = e.canvas->sortOrder;
      found = true;
    }
  return found;
}

}  // namespace

std::vector<UiElement> inputOrder(const World& world) {
  std::vector<UiElement> order = uiDrawOrder(world);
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
    if (o.get<RectTransform>()->screenRect(screen).contains(pixel)) return widgetOf(o);
  }
  return {};
}

}  // namespace rf
