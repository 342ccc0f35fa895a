#include "content/pickups/Pickups.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/scene/RenderModel.hpp"
#include "game/player/DestorySkidMark.hpp"

namespace rf {

GameObject& makeSkidMark(World& w) {
  GameObject& mark = w.create("SkidMark");
  auto& strip = mark.add<MeshRenderer>();
  strip.shape = Shape::Box;
  strip.size = {0.3f, 0.9f, 0.01f};  // after the lay-down tilt: 0.3 wide, 0.9 along the road, paper thin
  strip.material.color = {0.04f, 0.04f, 0.05f, 0.55f};
  // Marks wear off over the two seconds they live.
  strip.material.fadeSeconds = 2.0f;
  strip.bornAt = w.time().gameTime;
  mark.add<DestorySkidMark>();
  mark.setActive(false);  // the car activates each mark it lays
  return mark;
}

}  // namespace rf
