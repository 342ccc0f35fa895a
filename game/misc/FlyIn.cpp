/*
 * Puts a copy of a UI template under a tagged container.
 */
#include "game/misc/FlyIn.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/ui/Ui.hpp"

namespace rf {

GameObject* showFlyIn(World& world, std::string_view containerTag, const Template& flyIn, Vec2 position) {
  GameObject* container = world.findWithTag(containerTag);
  // Nothing is created without a container or template, so callers must handle null.
  if (!container || !flyIn) return nullptr;
  GameObject& copy = world.instantiate(flyIn, container);
  if (auto* rect = copy.get<RectTransform>()) rect->anchoredPosition = position;
  return &copy;
}

}  // namespace rf
