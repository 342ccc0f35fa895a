#pragma once
#include "engine/core/World.hpp"

namespace rf {

class GameManagerGP;

// The pages of a level's end and of the level skip: the congratulations
// banner, the rating page, the complete page, the car-unlock pop-up over it and
// the skip-level offer. Fills the manager's fields for them; all start hidden.
void buildEndPages(World& w, GameObject& canvas, GameManagerGP& gm);

}  // namespace rf
