#pragma once
#include <string_view>

#include "engine/core/Math.hpp"
#include "engine/core/World.hpp"

namespace rf {

// Shows a HUD fly-in (a coin, a cash note): a copy of `flyIn` under the object
// tagged `containerTag`, keeping the template's local layout, with its anchored
// position set to `position`. Nothing is shown when the scene has no such
// container or no template; the template is expected to remove itself.
GameObject* showFlyIn(World& world, std::string_view containerTag, const Template& flyIn, Vec2 position);

// Where the coin and near-miss fly-ins start, in the container's reference units.
inline constexpr Vec2 kRewardFlyInStart{-560.0f, -275.0f};

}  // namespace rf
