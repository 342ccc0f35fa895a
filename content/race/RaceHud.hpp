#pragma once
#include <vector>

#include "engine/core/World.hpp"

namespace rf {

class GameManagerGP;
class PlayerMove;

// The race's UI on one canvas (reference 1280 x 720): the driving HUD
// (`Gameplay_panel`), the clock, fuel gauge and best distance above it, and
// the pages. Fills the UI fields of the manager and the driving controller.
// The driving buttons' objects are "LeftButton", "RightButton", "BrakeButton",
// "HornButton" and "PauseButton".
void buildRaceHud(World& w, GameObject& hudRoot, GameManagerGP& gm, PlayerMove& move);

// The canvas and its HUD root, and on it the time-mode clock. Built before the
// manager: the countdown then takes its frame step first, so the manager sees
// the clock run out in the very frame it does.
GameObject& buildRaceCanvas(World& w);
GameObject& buildRaceClock(World& w, GameObject& hudRoot, const std::vector<float>& levelTime);

// The pages the manager shows and hides (start panel, pause, offers, failed, covers).
void buildRacePages(World& w, GameObject& canvas, GameManagerGP& gm);

}  // namespace rf
