#pragma once

struct SDL_Window;

namespace rf {

// Draws the game's icon (a road running into a sunset) and sets it on the window.
void setWindowIcon(SDL_Window* window);

}  // namespace rf
